<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>CommandLine</name>
    <message>
        <source>--help and --version take no other arguments</source>
        <translation>--help en --version nemen geen andere argumenten</translation>
    </message>
    <message>
        <source>Run &quot;zembrilote --help&quot; for the options.</source>
        <translation>Voer &quot;zembrilote --help&quot; uit voor de opties.</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 the Zembrilote developers
License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>Copyright (C) 2026 de ontwikkelaars van Zembrilote
Licentie GPLv3+: GNU GPL versie 3 of later &lt;https://gnu.org/licenses/gpl.html&gt;.
Dit is vrije software: u mag haar veranderen en verder verspreiden.
Er is GEEN GARANTIE, voor zover de wet dat toestaat.
</translation>
    </message>
    <message>
        <source>%1: holds no rooms</source>
        <translation>%1: bevat geen kamers</translation>
    </message>
    <message>
        <source>Zembrilote, a puzzle game with arcade timing: push a pot onto the target, dodge the monsters.
Without ROOMFILE the game plays ROOMS.DAT in the current folder.</source>
        <translation>Zembrilote, een puzzelspel met arcadetiming: duw een pot op het doel en ontwijk de monsters.
Zonder KAMERBESTAND speelt het spel ROOMS.DAT in de huidige map.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Deze hulp tonen en stoppen.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>De versie tonen en stoppen.</translation>
    </message>
    <message>
        <source>Start the first game at room &lt;N&gt;, without the demo (and again at every new session, after Q).</source>
        <translation>Het eerste spel bij kamer &lt;N&gt; beginnen, zonder demo (en opnieuw bij elke nieuwe sessie, na Q).</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>ROOMFILE</source>
        <translation>KAMERBESTAND</translation>
    </message>
    <message>
        <source>The room file to play in place of ROOMS.DAT, or a room source (*.room), which is built in memory and played; a source is edited as text, so nothing is written back to it.</source>
        <translation>Het kamerbestand dat in plaats van ROOMS.DAT gespeeld wordt, of een kamerbron (*.room), die in het geheugen gebouwd en gespeeld wordt; een bron bewerkt u als tekst, dus er wordt niets naar teruggeschreven.</translation>
    </message>
    <message>
        <source>[ROOMFILE]</source>
        <translation>[KAMERBESTAND]</translation>
    </message>
    <message>
        <source>give one room file at most, not %1</source>
        <translation>geef hoogstens één kamerbestand op, niet %1</translation>
    </message>
    <message>
        <source>--room takes a room number from 1, not &quot;%1&quot;</source>
        <translation>--room verwacht een kamernummer vanaf 1, niet &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--room %1: %2 holds rooms 1..%3</source>
        <translation>--room %1: %2 bevat de kamers 1..%3</translation>
    </message>
    <message>
        <source>%1: room %2 is damaged (its check value does not match)</source>
        <translation>%1: kamer %2 is beschadigd (de controlewaarde klopt niet)</translation>
    </message>
    <message>
        <source>%1: room %2 holds more than 100 moving objects</source>
        <translation>%1: kamer %2 bevat meer dan 100 bewegende objecten</translation>
    </message>
</context>
<context>
    <name>EngineText</name>
    <message>
        <source>Show Solution</source>
        <translation>Oplossing tonen</translation>
    </message>
    <message>
        <source>Record Solution</source>
        <translation>Oplossing opnemen</translation>
    </message>
    <message>
        <source>Top Score</source>
        <translation>Topscore</translation>
    </message>
    <message>
        <source>Save Game</source>
        <translation>Spel opslaan</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Waarschuwing</translation>
    </message>
    <message>
        <source>Clear?</source>
        <translation>Wissen?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Openen</translation>
    </message>
    <message>
        <source>noodstop</source>
        <translation>noodstop</translation>
    </message>
    <message>
        <source>Where is file: %1</source>
        <translation>Waar is het bestand: %1</translation>
    </message>
    <message>
        <source>Room File</source>
        <translation>Kamerbestand</translation>
    </message>
    <message>
        <source>Room Files</source>
        <translation>Kamerbestanden</translation>
    </message>
    <message>
        <source>DEMO MODE: press mouse or key to start game</source>
        <translation>DEMO: klik of druk op een toets om het spel te beginnen</translation>
    </message>
    <message>
        <source>%1 (bonus %2)</source>
        <translation>%1 (bonus %2)</translation>
    </message>
    <message>
        <source>No Solution Available</source>
        <translation>Geen oplossing beschikbaar</translation>
    </message>
    <message>
        <source>Do you want to save this solution?</source>
        <translation>Wilt u deze oplossing bewaren?</translation>
    </message>
    <message>
        <source>#steps: %1</source>
        <translation>Aantal stappen: %1</translation>
    </message>
    <message>
        <source>The solution of %1 steps is kept for this run but not stored.</source>
        <translation>De oplossing van %1 stappen blijft bewaard zolang het spel loopt, maar wordt niet opgeslagen.</translation>
    </message>
    <message>
        <source>The solution of %1 steps was not stored.</source>
        <translation>De oplossing van %1 stappen is niet opgeslagen.</translation>
    </message>
    <message>
        <source>To keep it, copy its line from the details into the room&apos;s source.</source>
        <translation>Wilt u haar houden, kopieer dan haar regel uit de details naar de bron van de kamer.</translation>
    </message>
    <message>
        <source>The room file %1 is read-only: the solution is kept for this run but not stored.</source>
        <translation>Het kamerbestand %1 is alleen-lezen: de oplossing blijft bewaard zolang het spel loopt, maar wordt niet opgeslagen.</translation>
    </message>
    <message>
        <source>File %1 not found</source>
        <translation>Bestand %1 niet gevonden</translation>
    </message>
    <message>
        <source>File: %1 not found</source>
        <translation>Bestand: %1 niet gevonden</translation>
    </message>
    <message>
        <source>File %1 cannot be opened: %2</source>
        <translation>Bestand %1 kan niet worden geopend: %2</translation>
    </message>
    <message>
        <source>File %1 holds no rooms</source>
        <translation>Bestand %1 bevat geen kamers</translation>
    </message>
    <message>
        <source>Only the first %1 rooms are played; the other %2 are left out.</source>
        <translation>Alleen de eerste %1 kamers worden gespeeld; de andere %2 vallen weg.</translation>
    </message>
    <message>
        <source>The last %1 bytes are not a whole room and are left out.</source>
        <translation>De laatste %1 bytes vormen geen hele kamer en vallen weg.</translation>
    </message>
    <message>
        <source>Room %1 is not in the room file %2</source>
        <translation>Kamer %1 staat niet in het kamerbestand %2</translation>
    </message>
    <message>
        <source>Cannot read room %1 of %2: %3</source>
        <translation>Kamer %1 van %2 kan niet worden gelezen: %3</translation>
    </message>
    <message>
        <source>Cannot write %1: the file is open for reading only</source>
        <translation>%1 kan niet worden geschreven: het bestand is alleen om te lezen geopend</translation>
    </message>
    <message>
        <source>Cannot write room %1 of %2: %3</source>
        <translation>Kamer %1 van %2 kan niet worden geschreven: %3</translation>
    </message>
    <message>
        <source>These rooms come from the room source %1, which is edited as text.</source>
        <translation>Deze kamers komen uit de kamerbron %1, die u als tekst bewerkt.</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: bestand bestaat niet</translation>
    </message>
    <message>
        <source>%1: is a directory</source>
        <translation>%1: is een map</translation>
    </message>
    <message>
        <source>%1: is not a regular file</source>
        <translation>%1: is geen gewoon bestand</translation>
    </message>
    <message>
        <source>%1: holds no room</source>
        <translation>%1: bevat geen kamer</translation>
    </message>
    <message>
        <source>Do you really want to clear the Topscore?</source>
        <translation>Wilt u de topscore echt wissen?</translation>
    </message>
    <message>
        <source>The file %1 cannot be read (%2).</source>
        <translation>Het bestand %1 kan niet worden gelezen (%2).</translation>
    </message>
    <message>
        <source>It is left as it is: top scores and saved games will not be written this run.</source>
        <translation>Het blijft zoals het is: topscores en opgeslagen spellen worden niet geschreven tot het programma afsluit.</translation>
    </message>
    <message>
        <source>The file %1 could not be written (%2).</source>
        <translation>Het bestand %1 kon niet worden geschreven (%2).</translation>
    </message>
    <message>
        <source>The top scores and saved games are kept until the next try.</source>
        <translation>De topscores en opgeslagen spellen blijven bewaard tot de volgende poging.</translation>
    </message>
    <message>
        <source>Retry, or Discard: the top scores and saved games of this run are then lost.</source>
        <translation>Opnieuw proberen of Verwerpen: bij Verwerpen gaan de topscores en opgeslagen spellen sinds de start van het programma verloren.</translation>
    </message>
    <message>
        <source>the damaged file could not be kept as %1: %2</source>
        <translation>het beschadigde bestand kon niet als %1 worden bewaard: %2</translation>
    </message>
    <message>
        <source>A game with score %1 cannot be saved.</source>
        <translation>Een spel met score %1 kan niet worden opgeslagen.</translation>
    </message>
    <message>
        <source>Score some points first.</source>
        <translation>Haal eerst wat punten.</translation>
    </message>
    <message>
        <source>There is no room to save</source>
        <translation>Er is geen kamer om op te slaan</translation>
    </message>
    <message>
        <source>There should be one Zembrilote in a room</source>
        <translation>Er hoort één Zembrilote in een kamer te staan</translation>
    </message>
    <message>
        <source>Too many moving objects</source>
        <translation>Te veel bewegende objecten</translation>
    </message>
    <message>
        <source>Bonus: &quot;%1&quot; is not a whole number</source>
        <translation>Bonus: &quot;%1&quot; is geen geheel getal</translation>
    </message>
    <message>
        <source>Room Name: only Latin-1 characters can be stored in a room</source>
        <translation>Kamernaam: alleen Latin-1-tekens kunnen in een kamer worden opgeslagen</translation>
    </message>
    <message>
        <source>The room is not in the open room file</source>
        <translation>De kamer staat niet in het geopende kamerbestand</translation>
    </message>
    <message>
        <source>Nothing was written; the details hold the room as source text, to copy into the source.</source>
        <translation>Er is niets geschreven; de details bevatten de kamer als brontekst, om naar de bron te kopiëren.</translation>
    </message>
    <message>
        <source>The room file %1 is read-only: the room cannot be saved.</source>
        <translation>Het kamerbestand %1 is alleen-lezen: de kamer kan niet worden opgeslagen.</translation>
    </message>
    <message>
        <source>Picture %1 not found</source>
        <translation>Afbeelding %1 niet gevonden</translation>
    </message>
    <message>
        <source>Picture %1 cannot be read: %2</source>
        <translation>Afbeelding %1 kan niet worden gelezen: %2</translation>
    </message>
    <message>
        <source>findresource sound fails: %1</source>
        <translation>Geluid niet gevonden: %1</translation>
    </message>
    <message>
        <source>loadresource sound fails: %1</source>
        <translation>Geluid kan niet worden geladen: %1</translation>
    </message>
    <message>
        <source>FreeResource sound fails</source>
        <translation>Geluid kan niet worden vrijgegeven</translation>
    </message>
    <message>
        <source>Allocatie Solution arrays fails</source>
        <translation>Geheugen voor de oplossingen kan niet worden toegewezen</translation>
    </message>
    <message>
        <source>The stored solution no longer solves this room.</source>
        <translation>De opgeslagen oplossing lost deze kamer niet meer op.</translation>
    </message>
    <message>
        <source>Picture %1 is %2 x %3 pixels, not %4 x %5</source>
        <translation>Afbeelding %1 is %2 x %3 pixels, niet %4 x %5</translation>
    </message>
    <message>
        <source>Picture %1 is not one of the game&apos;s pictures</source>
        <translation>Afbeelding %1 is geen van de afbeeldingen van het spel</translation>
    </message>
    <message>
        <source>file too short</source>
        <translation>bestand te kort</translation>
    </message>
    <message>
        <source>not a BMP file</source>
        <translation>geen BMP-bestand</translation>
    </message>
    <message>
        <source>unsupported header</source>
        <translation>niet-ondersteunde kop</translation>
    </message>
    <message>
        <source>not an 8-bit picture</source>
        <translation>geen 8-bits afbeelding</translation>
    </message>
    <message>
        <source>compressed pictures are not supported</source>
        <translation>gecomprimeerde afbeeldingen worden niet ondersteund</translation>
    </message>
    <message>
        <source>bad size</source>
        <translation>ongeldige afmetingen</translation>
    </message>
    <message>
        <source>bad colour table</source>
        <translation>ongeldige kleurentabel</translation>
    </message>
    <message>
        <source>colour table cut off</source>
        <translation>kleurentabel afgebroken</translation>
    </message>
    <message>
        <source>pixel data cut off</source>
        <translation>pixelgegevens afgebroken</translation>
    </message>
    <message>
        <source>colour index outside the colour table</source>
        <translation>kleurindex buiten de kleurentabel</translation>
    </message>
    <message>
        <source>the file rooms.sav is corrupt</source>
        <translation>het bestand rooms.sav is beschadigd</translation>
    </message>
    <message>
        <source>programming errror in mkStone</source>
        <translation>programmeerfout in mkStone</translation>
    </message>
    <message>
        <source>programming error mouse mark record</source>
        <translation>programmeerfout bij de muismarkering</translation>
    </message>
    <message>
        <source>programming error: a write to the rooms built from %1</source>
        <translation>programmeerfout: een schrijfopdracht naar de kamers die uit %1 zijn gebouwd</translation>
    </message>
    <message>
        <source>The rooms are played as they were last built.</source>
        <translation>De kamers worden gespeeld zoals ze het laatst zijn gebouwd.</translation>
    </message>
    <message>
        <source>unknown step &quot;%1&quot; (steps are H J K L T N Q p q r s t)</source>
        <translation>onbekende stap &quot;%1&quot; (stappen zijn H J K L T N Q p q r s t)</translation>
    </message>
    <message>
        <source>bad step &quot;%1&quot; (write a repeat as L*4)</source>
        <translation>ongeldige stap &quot;%1&quot; (schrijf een herhaling als L*4)</translation>
    </message>
    <message>
        <source>bad step &quot;%1&quot;: a repeat is at most %2</source>
        <translation>ongeldige stap &quot;%1&quot;: een herhaling is hoogstens %2</translation>
    </message>
    <message>
        <source>more than %1 solution steps</source>
        <translation>meer dan %1 oplossingsstappen</translation>
    </message>
    <message>
        <source>&quot;---&quot; before the room&apos;s grid</source>
        <translation>&quot;---&quot; vóór het raster van de kamer</translation>
    </message>
    <message>
        <source>expected &quot;key: value&quot;, found &quot;%1&quot;</source>
        <translation>&quot;sleutel: waarde&quot; verwacht, &quot;%1&quot; gevonden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; given twice</source>
        <translation>&quot;%1&quot; twee keer opgegeven</translation>
    </message>
    <message>
        <source>the name must be UTF-8 text within Latin-1</source>
        <translation>de naam moet UTF-8-tekst binnen Latin-1 zijn</translation>
    </message>
    <message>
        <source>the name is longer than 255 characters</source>
        <translation>de naam is langer dan 255 tekens</translation>
    </message>
    <message>
        <source>bonus must be a number 0..65535</source>
        <translation>bonus moet een getal 0..65535 zijn</translation>
    </message>
    <message>
        <source>pattern must be a number 0..13</source>
        <translation>pattern moet een getal 0..13 zijn</translation>
    </message>
    <message>
        <source>the solution does not fit in 1020 packed bytes (%1 of %2 steps fit)</source>
        <translation>de oplossing past niet in 1020 gepakte bytes (%1 van de %2 stappen passen)</translation>
    </message>
    <message>
        <source>nothing may follow &quot;grid:&quot; on its line</source>
        <translation>na &quot;grid:&quot; mag niets meer op de regel staan</translation>
    </message>
    <message>
        <source>unknown key &quot;%1&quot;</source>
        <translation>onbekende sleutel &quot;%1&quot;</translation>
    </message>
    <message>
        <source>the room has no &quot;grid:&quot;</source>
        <translation>de kamer heeft geen &quot;grid:&quot;</translation>
    </message>
    <message>
        <source>the room has no &quot;name:&quot;</source>
        <translation>de kamer heeft geen &quot;name:&quot;</translation>
    </message>
    <message>
        <source>the room has no &quot;bonus:&quot;</source>
        <translation>de kamer heeft geen &quot;bonus:&quot;</translation>
    </message>
    <message>
        <source>the room has no &quot;pattern:&quot;</source>
        <translation>de kamer heeft geen &quot;pattern:&quot;</translation>
    </message>
    <message>
        <source>the grid has %1 rows, not 28</source>
        <translation>het raster heeft %1 rijen, niet 28</translation>
    </message>
    <message>
        <source>grid row %1 has %2 characters, not 42</source>
        <translation>rasterrij %1 heeft %2 tekens, niet 42</translation>
    </message>
    <message>
        <source>column %1: a letter outside ASCII is not a room character (&quot;.&quot; is an empty cell)</source>
        <translation>kolom %1: een letter buiten ASCII is geen kamerteken (&quot;.&quot; is een leeg vakje)</translation>
    </message>
    <message>
        <source>column %1: %2 is not a room character (&quot;.&quot; is an empty cell)</source>
        <translation>kolom %1: %2 is geen kamerteken (&quot;.&quot; is een leeg vakje)</translation>
    </message>
    <message>
        <source>byte %1</source>
        <translation>byte %1</translation>
    </message>
    <message>
        <source>the grid has more than 28 rows (or &quot;---&quot; is missing)</source>
        <translation>het raster heeft meer dan 28 rijen (of &quot;---&quot; ontbreekt)</translation>
    </message>
    <message>
        <source>%1:%2: %3</source>
        <translation>%1:%2: %3</translation>
    </message>
    <message>
        <source>cannot create a file in %1: %2</source>
        <translation>kan geen bestand maken in %1: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>kan %1 niet schrijven: %2</translation>
    </message>
    <message>
        <source>cannot replace %1: %2</source>
        <translation>kan %1 niet vervangen: %2</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>het is een map, geen bestand</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>het is geen gewoon bestand</translation>
    </message>
    <message>
        <source>there are 1000 kept files already</source>
        <translation>er zijn al 1000 bewaarde bestanden</translation>
    </message>
    <message>
        <source>%1: cannot be read (%2)</source>
        <translation>%1: kan niet gelezen worden (%2)</translation>
    </message>
    <message>
        <source>%1: is %2 MB; a room source is at most %3 MB</source>
        <translation>%1: is %2 MB; een kamerbron is hoogstens %3 MB</translation>
    </message>
    <message>
        <source>the file ends early: it was shortened after it was opened</source>
        <translation>het bestand houdt te vroeg op: het is ingekort nadat het geopend werd</translation>
    </message>
    <message>
        <source>The room file %1 has been replaced or removed since it was opened.</source>
        <translation>Het kamerbestand %1 is vervangen of verwijderd sinds het geopend werd.</translation>
    </message>
    <message>
        <source>Q starts a new session on the file as it is now.</source>
        <translation>Q begint een nieuwe sessie met het bestand zoals het nu is.</translation>
    </message>
    <message>
        <source>The room file %1 could not be written (%2).</source>
        <translation>Het kamerbestand %1 kon niet geschreven worden (%2).</translation>
    </message>
    <message>
        <source>there is not enough memory to copy it</source>
        <translation>er is niet genoeg geheugen om het te kopiëren</translation>
    </message>
    <message>
        <source>The room file %1 was written but cannot be opened again (%2).</source>
        <translation>Het kamerbestand %1 is geschreven, maar kan niet opnieuw geopend worden (%2).</translation>
    </message>
    <message>
        <source>The solution is kept for this run but not stored.</source>
        <translation>De oplossing blijft bewaard zolang het spel loopt, maar wordt niet opgeslagen.</translation>
    </message>
    <message>
        <source>The room is not saved.</source>
        <translation>De kamer is niet opgeslagen.</translation>
    </message>
    <message>
        <source>The room is not saved; the details hold it as source text.</source>
        <translation>De kamer is niet opgeslagen; de details bevatten hem als brontekst.</translation>
    </message>
    <message>
        <source>%1: is a directory, not a room file</source>
        <translation>%1: is een map, geen kamerbestand</translation>
    </message>
    <message>
        <source>%1: is far too large to be a room file</source>
        <translation>%1: is veel te groot voor een kamerbestand</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>This room can no longer be won from here.</source>
        <translation>Deze kamer is vanaf hier niet meer te winnen.</translation>
    </message>
    <message>
        <source>Rewind (Backspace) takes play back to where it still can be, and Game &gt; Abort starts the room again.</source>
        <translation>Terugspoelen (Backspace) brengt het spel terug naar waar het nog wel kan, en Spel &gt; Afbreken begint de kamer opnieuw.</translation>
    </message>
    <message>
        <source>No hint was found in the time a hint may take.</source>
        <translation>In de tijd die een hint mag duren is er geen gevonden.</translation>
    </message>
    <message>
        <source>Another Zembrilote game is running in %1: this one writes no top scores, saved games or rooms.</source>
        <translation>Er loopt al een ander Zembrilote-spel in %1: dit spel schrijft geen topscores, opgeslagen spellen of kamers.</translation>
    </message>
    <message>
        <source>The top scores and saved games stay in memory until this game ends.</source>
        <translation>De topscores en opgeslagen spellen blijven in het geheugen tot dit spel eindigt.</translation>
    </message>
    <message>
        <source>Look on for up to a minute? Proving that the room can no longer be won may take that long; a key or a click stops the search.</source>
        <translation>Nog tot een minuut verder zoeken? Zo lang kan het duren om te bewijzen dat de kamer niet meer te winnen is; een toets of een klik stopt het zoeken.</translation>
    </message>
    <message>
        <source>Even the longer search found no way to win the room, nor proved it lost.</source>
        <translation>Ook langer zoeken vond geen manier om de kamer te winnen, en bewees ook niet dat ze verloren is.</translation>
    </message>
    <message>
        <source>Room Files and Sources</source>
        <translation>Kamerbestanden en kamerbronnen</translation>
    </message>
    <message>
        <source>Room Source</source>
        <translation>Kamerbron</translation>
    </message>
    <message>
        <source>File %1: room %2 is damaged (its check value does not match)</source>
        <translation>Bestand %1: kamer %2 is beschadigd (de controlewaarde klopt niet)</translation>
    </message>
    <message>
        <source>File %1: room %2 holds more than 100 moving objects</source>
        <translation>Bestand %1: kamer %2 bevat meer dan 100 bewegende objecten</translation>
    </message>
    <message>
        <source>The game goes on with the room file %1.</source>
        <translation>Het spel gaat verder met het kamerbestand %1.</translation>
    </message>
</context>
<context>
    <name>zem::EditorPaintBox</name>
    <message>
        <source>Column %1, row %2: %3</source>
        <translation>Kolom %1, rij %2: %3</translation>
    </message>
</context>
<context>
    <name>zem::HelpViewer</name>
    <message>
        <source>Zembrilote Help</source>
        <translation>Zembrilote Help</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Helptekst</translation>
    </message>
</context>
<context>
    <name>zem::PaletteGrid</name>
    <message>
        <source>Empty</source>
        <translation>Leeg</translation>
    </message>
</context>
<context>
    <name>zem::TZembrilote</name>
    <message>
        <source>New Game</source>
        <translation>&amp;Nieuw spel</translation>
    </message>
    <message>
        <source>Open Room File ...</source>
        <translation>&amp;Kamerbestand openen ...</translation>
    </message>
    <message>
        <source>Begin At ...</source>
        <translation>&amp;Beginnen bij ...</translation>
    </message>
    <message>
        <source>Next Room</source>
        <translation>&amp;Volgende kamer</translation>
    </message>
    <message>
        <source>Open ...</source>
        <translation>&amp;Openen ...</translation>
    </message>
    <message>
        <source>Save ...</source>
        <translation>Op&amp;slaan ...</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>&amp;Afbreken</translation>
    </message>
    <message>
        <source>Edit Room</source>
        <translation>Kamer b&amp;ewerken</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Afsl&amp;uiten</translation>
    </message>
    <message>
        <source>Very Fast</source>
        <translation>&amp;Zeer snel</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>&amp;Snel</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>&amp;Normaal</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>&amp;Langzaam</translation>
    </message>
    <message>
        <source>Very Slow</source>
        <translation>Zeer l&amp;angzaam</translation>
    </message>
    <message>
        <source>About</source>
        <translation>&amp;Over</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Show Topscore</source>
        <translation>&amp;Topscores tonen</translation>
    </message>
    <message>
        <source>Clear Topscore</source>
        <translation>Topscores &amp;wissen</translation>
    </message>
    <message>
        <source>Show Solution</source>
        <translation>Op&amp;lossing tonen</translation>
    </message>
    <message>
        <source>Record Solution</source>
        <translation>Oplossing o&amp;pnemen</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>&amp;Geluid</translation>
    </message>
    <message>
        <source>Step Sound</source>
        <translation>&amp;Stapgeluid</translation>
    </message>
    <message>
        <source>Mouse Control</source>
        <translation>&amp;Muisbesturing</translation>
    </message>
    <message>
        <source>Small Screen</source>
        <translation>&amp;Klein scherm</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>&amp;Terugspoelen</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>&amp;Spel</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>S&amp;nelheid</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>&amp;Besturing</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>&amp;Hint</translation>
    </message>
    <message>
        <source>Zoom 2x</source>
        <translation>Vergroting &amp;2x</translation>
    </message>
    <message>
        <source>Zoom 3x</source>
        <translation>Vergroting &amp;3x</translation>
    </message>
    <message>
        <source>Zoom 4x</source>
        <translation>Vergroting &amp;4x</translation>
    </message>
    <message>
        <source>Zoom 5x</source>
        <translation>Vergroting &amp;5x</translation>
    </message>
    <message>
        <source>Zoom 6x</source>
        <translation>Vergroting &amp;6x</translation>
    </message>
    <message>
        <source>Zoom 7x</source>
        <translation>Vergroting &amp;7x</translation>
    </message>
    <message>
        <source>Zoom 8x</source>
        <translation>Vergroting &amp;8x</translation>
    </message>
    <message>
        <source>Zoom 9x</source>
        <translation>Vergroting &amp;9x</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>&amp;Volledig scherm</translation>
    </message>
</context>
<context>
    <name>zem::TedPanel</name>
    <message>
        <source>Edit Panel</source>
        <translation>Kamer bewerken</translation>
    </message>
    <message>
        <source>Room Name</source>
        <translation>Kamernaam</translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Achtergrond</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wissen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>slak (snail)</source>
        <translation>slak</translation>
    </message>
    <message>
        <source>rots (rock)</source>
        <translation>rots</translation>
    </message>
    <message>
        <source>hopman (the Zembrilote)</source>
        <translation>hopman (de Zembrilote)</translation>
    </message>
    <message>
        <source>ballon (balloon)</source>
        <translation>ballon</translation>
    </message>
    <message>
        <source>pot (pot of gold)</source>
        <translation>pot (pot met goud)</translation>
    </message>
    <message>
        <source>spin (spider)</source>
        <translation>spin</translation>
    </message>
    <message>
        <source>zwart (black monster)</source>
        <translation>zwart (zwart monster)</translation>
    </message>
    <message>
        <source>schoppen (spade)</source>
        <translation>schoppen (schop)</translation>
    </message>
    <message>
        <source>alien</source>
        <translation>alien</translation>
    </message>
    <message>
        <source>crusher</source>
        <translation>crusher (verpletteraar)</translation>
    </message>
    <message>
        <source>yzer (iron block)</source>
        <translation>yzer (ijzeren blok)</translation>
    </message>
    <message>
        <source>bom (bomb)</source>
        <translation>bom</translation>
    </message>
    <message>
        <source>rots3x3 (big rock)</source>
        <translation>rots3x3 (grote rots)</translation>
    </message>
    <message>
        <source>yzer3x3 (big iron block)</source>
        <translation>yzer3x3 (groot ijzeren blok)</translation>
    </message>
    <message>
        <source>The target</source>
        <translation>Het doel</translation>
    </message>
    <message>
        <source>Decoration: drawn, but free to every mover</source>
        <translation>Versiering: getekend, maar vrij voor alles wat beweegt</translation>
    </message>
    <message>
        <source>Wall: breaks in an explosion</source>
        <translation>Muur: breekt bij een explosie</translation>
    </message>
    <message>
        <source>Wall: never breaks</source>
        <translation>Muur: breekt nooit</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>Play the room as it stands; Escape comes back here</source>
        <translation>De kamer spelen zoals ze nu is; met Escape komt u hier terug</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Bewaren</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>Weggooien</translation>
    </message>
    <message>
        <source>The room</source>
        <translation>De kamer</translation>
    </message>
    <message>
        <source>Next background</source>
        <translation>Volgende achtergrond</translation>
    </message>
    <message>
        <source>Previous background</source>
        <translation>Vorige achtergrond</translation>
    </message>
    <message>
        <source>Objects and monsters</source>
        <translation>Voorwerpen en monsters</translation>
    </message>
    <message>
        <source>Walls</source>
        <translation>Muren</translation>
    </message>
    <message>
        <source>Big rock and big iron block</source>
        <translation>Grote rots en groot ijzeren blok</translation>
    </message>
    <message>
        <source>Keep it, or drop it so that the room has no stored solution? Cancel (or Escape) goes back to editing without saving.</source>
        <translation>Bewaren, of weggooien zodat de kamer geen opgeslagen oplossing heeft? Annuleren (of Escape) gaat terug naar het bewerken, zonder op te slaan.</translation>
    </message>
    <message>
        <source>%1 (tile %2)</source>
        <translation>%1 (tegel %2)</translation>
    </message>
    <message>
        <source>part of an object</source>
        <translation>deel van een object</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leeg</translation>
    </message>
</context>
<context>
    <name>zem::TknumDlg</name>
    <message>
        <source>Start At Room ...</source>
        <translation>Beginnen bij kamer ...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation>Kamers</translation>
    </message>
</context>
<context>
    <name>zem::TnameDlg</name>
    <message>
        <source>Player Name</source>
        <translation>Naam van de speler</translation>
    </message>
    <message>
        <source>You made it to the Topscore!</source>
        <translation>U staat in de topscore!</translation>
    </message>
    <message>
        <source>Type your name</source>
        <translation>Typ uw naam</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>zem::TsaveDlg</name>
    <message>
        <source>save/load</source>
        <translation>opslaan/laden</translation>
    </message>
    <message>
        <source>Save %1</source>
        <translation>Spel %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Save Game</source>
        <translation>Spel opslaan</translation>
    </message>
    <message>
        <source>Load Saved Game</source>
        <translation>Opgeslagen spel laden</translation>
    </message>
</context>
<context>
    <name>zem::TtopscoreDlg</name>
    <message>
        <source>Top Score</source>
        <translation>Topscore</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Voltooid</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The fifteen best games: name, score and rooms completed</source>
        <translation>De vijftien beste spellen: naam, score en voltooide kamers</translation>
    </message>
</context>
<context>
    <name>zem::ViewAccessibility</name>
    <message>
        <source>Score %1, spades %2</source>
        <translation>Score %1, schoppen %2</translation>
    </message>
    <message>
        <source>Zembrilote, version %1. Copyright (C) 2026 the Zembrilote developers. Free software under the GNU General Public License, version 3 or later; there is no warranty. Press a key to go back.</source>
        <translation>Zembrilote, versie %1. Copyright (C) 2026 de ontwikkelaars van Zembrilote. Vrije software onder de GNU General Public License, versie 3 of later; zonder enige garantie. Een toets gaat terug.</translation>
    </message>
    <message>
        <source>. Waiting: an arrow key plays.</source>
        <translation>. Wacht: een pijltjestoets speelt verder.</translation>
    </message>
    <message>
        <source>. The Zembrilote is caught.</source>
        <translation>. De Zembrilote is gevangen.</translation>
    </message>
    <message>
        <source>. Solved!</source>
        <translation>. Opgelost!</translation>
    </message>
</context>
</TS>
