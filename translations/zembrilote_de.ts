<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CommandLine</name>
    <message>
        <source>--help and --version take no other arguments</source>
        <translation>--help und --version nehmen keine weiteren Argumente</translation>
    </message>
    <message>
        <source>Run &quot;zembrilote --help&quot; for the options.</source>
        <translation>„zembrilote --help“ zeigt die Optionen.</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 the Zembrilote developers
License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>Copyright (C) 2026 die Entwickler von Zembrilote
Lizenz GPLv3+: GNU GPL Version 3 oder neuer &lt;https://gnu.org/licenses/gpl.html&gt;.
Dies ist freie Software: Sie dürfen sie verändern und weitergeben.
Es gibt KEINE GARANTIE, soweit das Gesetz es zulässt.
</translation>
    </message>
    <message>
        <source>%1: holds no rooms</source>
        <translation>%1: enthält keine Räume</translation>
    </message>
    <message>
        <source>Zembrilote, a puzzle game with arcade timing: push a pot onto the target, dodge the monsters.
Without ROOMFILE the game plays ROOMS.DAT in the current folder.</source>
        <translation>Zembrilote, ein Denkspiel mit Arcade-Timing: Schieben Sie einen Topf auf das Ziel und weichen Sie den Monstern aus.
Ohne RAUMDATEI spielt das Spiel ROOMS.DAT im aktuellen Ordner.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe zeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version zeigen und beenden.</translation>
    </message>
    <message>
        <source>Start the first game at room &lt;N&gt;, without the demo (and again at every new session, after Q).</source>
        <translation>Das erste Spiel in Raum &lt;N&gt; beginnen, ohne Demo (und wieder bei jeder neuen Sitzung, nach Q).</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>ROOMFILE</source>
        <translation>RAUMDATEI</translation>
    </message>
    <message>
        <source>The room file to play in place of ROOMS.DAT, or a room source (*.room), which is built in memory and played; a source is edited as text, so nothing is written back to it.</source>
        <translation>Die Raumdatei, die statt ROOMS.DAT gespielt wird, oder eine Raumquelle (*.room), die im Speicher gebaut und gespielt wird; eine Quelle wird als Text bearbeitet, daher wird nichts in sie zurückgeschrieben.</translation>
    </message>
    <message>
        <source>[ROOMFILE]</source>
        <translation>[RAUMDATEI]</translation>
    </message>
    <message>
        <source>give one room file at most, not %1</source>
        <translation>höchstens eine Raumdatei angeben, nicht %1</translation>
    </message>
    <message>
        <source>--room takes a room number from 1, not &quot;%1&quot;</source>
        <translation>--room erwartet eine Raumnummer ab 1, nicht „%1“</translation>
    </message>
    <message>
        <source>--room %1: %2 holds rooms 1..%3</source>
        <translation>--room %1: %2 enthält die Räume 1..%3</translation>
    </message>
    <message>
        <source>%1: room %2 is damaged (its check value does not match)</source>
        <translation>%1: Raum %2 ist beschädigt (sein Prüfwert stimmt nicht)</translation>
    </message>
    <message>
        <source>%1: room %2 holds more than 100 moving objects</source>
        <translation>%1: Raum %2 enthält mehr als 100 bewegliche Objekte</translation>
    </message>
</context>
<context>
    <name>EngineText</name>
    <message>
        <source>Show Solution</source>
        <translation>Lösung vorführen</translation>
    </message>
    <message>
        <source>Record Solution</source>
        <translation>Lösung aufnehmen</translation>
    </message>
    <message>
        <source>Top Score</source>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>Save Game</source>
        <translation>Spiel speichern</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Clear?</source>
        <translation>Löschen?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>noodstop</source>
        <translation>Notstopp</translation>
    </message>
    <message>
        <source>Where is file: %1</source>
        <translation>Wo ist die Datei: %1</translation>
    </message>
    <message>
        <source>Room File</source>
        <translation>Raumdatei</translation>
    </message>
    <message>
        <source>Room Files</source>
        <translation>Raumdateien</translation>
    </message>
    <message>
        <source>DEMO MODE: press mouse or key to start game</source>
        <translation>DEMO: Klick oder Taste startet das Spiel</translation>
    </message>
    <message>
        <source>%1 (bonus %2)</source>
        <translation>%1 (Bonus %2)</translation>
    </message>
    <message>
        <source>No Solution Available</source>
        <translation>Keine Lösung vorhanden</translation>
    </message>
    <message>
        <source>Do you want to save this solution?</source>
        <translation>Möchten Sie diese Lösung speichern?</translation>
    </message>
    <message>
        <source>#steps: %1</source>
        <translation>Schritte: %1</translation>
    </message>
    <message>
        <source>The solution of %1 steps is kept for this run but not stored.</source>
        <translation>Die Lösung mit %1 Schritten bleibt erhalten, bis Sie das Programm beenden, wird aber nicht gespeichert.</translation>
    </message>
    <message>
        <source>The solution of %1 steps was not stored.</source>
        <translation>Die Lösung mit %1 Schritten wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>To keep it, copy its line from the details into the room&apos;s source.</source>
        <translation>Um sie zu behalten, kopieren Sie ihre Zeile aus den Details in die Quelle des Raums.</translation>
    </message>
    <message>
        <source>The room file %1 is read-only: the solution is kept for this run but not stored.</source>
        <translation>Die Raumdatei %1 ist schreibgeschützt: Die Lösung bleibt erhalten, bis Sie das Programm beenden, wird aber nicht gespeichert.</translation>
    </message>
    <message>
        <source>File %1 not found</source>
        <translation>Datei %1 nicht gefunden</translation>
    </message>
    <message>
        <source>File: %1 not found</source>
        <translation>Datei: %1 nicht gefunden</translation>
    </message>
    <message>
        <source>File %1 cannot be opened: %2</source>
        <translation>Datei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>File %1 holds no rooms</source>
        <translation>Datei %1 enthält keine Räume</translation>
    </message>
    <message>
        <source>Only the first %1 rooms are played; the other %2 are left out.</source>
        <translation>Nur die ersten %1 Räume werden gespielt; die übrigen %2 entfallen.</translation>
    </message>
    <message>
        <source>The last %1 bytes are not a whole room and are left out.</source>
        <translation>Die letzten %1 Bytes sind kein ganzer Raum und entfallen.</translation>
    </message>
    <message>
        <source>Room %1 is not in the room file %2</source>
        <translation>Raum %1 ist nicht in der Raumdatei %2</translation>
    </message>
    <message>
        <source>Cannot read room %1 of %2: %3</source>
        <translation>Raum %1 von %2 kann nicht gelesen werden: %3</translation>
    </message>
    <message>
        <source>Cannot write %1: the file is open for reading only</source>
        <translation>%1 kann nicht geschrieben werden: Die Datei ist nur zum Lesen geöffnet</translation>
    </message>
    <message>
        <source>Cannot write room %1 of %2: %3</source>
        <translation>Raum %1 von %2 kann nicht geschrieben werden: %3</translation>
    </message>
    <message>
        <source>These rooms come from the room source %1, which is edited as text.</source>
        <translation>Diese Räume stammen aus der Raumquelle %1, die als Text bearbeitet wird.</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: Datei existiert nicht</translation>
    </message>
    <message>
        <source>%1: is a directory</source>
        <translation>%1: ist ein Ordner</translation>
    </message>
    <message>
        <source>%1: is not a regular file</source>
        <translation>%1: ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1: holds no room</source>
        <translation>%1: enthält keinen Raum</translation>
    </message>
    <message>
        <source>Do you really want to clear the Topscore?</source>
        <translation>Möchten Sie die Bestenliste wirklich löschen?</translation>
    </message>
    <message>
        <source>The file %1 cannot be read (%2).</source>
        <translation>Die Datei %1 kann nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>It is left as it is: top scores and saved games will not be written this run.</source>
        <translation>Sie bleibt unverändert: Bestenliste und gespeicherte Spiele werden bis zum Programmende nicht geschrieben.</translation>
    </message>
    <message>
        <source>The file %1 could not be written (%2).</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>The top scores and saved games are kept until the next try.</source>
        <translation>Bestenliste und gespeicherte Spiele bleiben bis zum nächsten Versuch erhalten.</translation>
    </message>
    <message>
        <source>Retry, or Discard: the top scores and saved games of this run are then lost.</source>
        <translation>Wiederholen oder Verwerfen: Beim Verwerfen gehen die Bestenliste und die gespeicherten Spiele seit dem Programmstart verloren.</translation>
    </message>
    <message>
        <source>the damaged file could not be kept as %1: %2</source>
        <translation>die beschädigte Datei konnte nicht als %1 aufbewahrt werden: %2</translation>
    </message>
    <message>
        <source>A game with score %1 cannot be saved.</source>
        <translation>Ein Spiel mit %1 Punkten kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Score some points first.</source>
        <translation>Sammeln Sie zuerst ein paar Punkte.</translation>
    </message>
    <message>
        <source>There is no room to save</source>
        <translation>Es gibt keinen Raum zum Speichern</translation>
    </message>
    <message>
        <source>There should be one Zembrilote in a room</source>
        <translation>In einem Raum muss genau ein Zembrilote stehen</translation>
    </message>
    <message>
        <source>Too many moving objects</source>
        <translation>Zu viele bewegliche Objekte</translation>
    </message>
    <message>
        <source>Bonus: &quot;%1&quot; is not a whole number</source>
        <translation>Bonus: „%1“ ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>Room Name: only Latin-1 characters can be stored in a room</source>
        <translation>Raumname: Nur Latin-1-Zeichen können in einem Raum gespeichert werden</translation>
    </message>
    <message>
        <source>The room is not in the open room file</source>
        <translation>Der Raum ist nicht in der geöffneten Raumdatei</translation>
    </message>
    <message>
        <source>Nothing was written; the details hold the room as source text, to copy into the source.</source>
        <translation>Es wurde nichts geschrieben; die Details enthalten den Raum als Quelltext zum Kopieren in die Quelle.</translation>
    </message>
    <message>
        <source>The room file %1 is read-only: the room cannot be saved.</source>
        <translation>Die Raumdatei %1 ist schreibgeschützt: Der Raum kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Picture %1 not found</source>
        <translation>Bild %1 nicht gefunden</translation>
    </message>
    <message>
        <source>Picture %1 cannot be read: %2</source>
        <translation>Bild %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>findresource sound fails: %1</source>
        <translation>Geräusch nicht gefunden: %1</translation>
    </message>
    <message>
        <source>loadresource sound fails: %1</source>
        <translation>Geräusch kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>FreeResource sound fails</source>
        <translation>Geräusch kann nicht freigegeben werden</translation>
    </message>
    <message>
        <source>Allocatie Solution arrays fails</source>
        <translation>Speicher für die Lösungen kann nicht reserviert werden</translation>
    </message>
    <message>
        <source>The stored solution no longer solves this room.</source>
        <translation>Die gespeicherte Lösung löst diesen Raum nicht mehr.</translation>
    </message>
    <message>
        <source>Picture %1 is %2 x %3 pixels, not %4 x %5</source>
        <translation>Bild %1 ist %2 x %3 Pixel groß, nicht %4 x %5</translation>
    </message>
    <message>
        <source>Picture %1 is not one of the game&apos;s pictures</source>
        <translation>Bild %1 gehört nicht zu den Bildern des Spiels</translation>
    </message>
    <message>
        <source>file too short</source>
        <translation>Datei zu kurz</translation>
    </message>
    <message>
        <source>not a BMP file</source>
        <translation>keine BMP-Datei</translation>
    </message>
    <message>
        <source>unsupported header</source>
        <translation>nicht unterstützter Dateikopf</translation>
    </message>
    <message>
        <source>not an 8-bit picture</source>
        <translation>kein 8-Bit-Bild</translation>
    </message>
    <message>
        <source>compressed pictures are not supported</source>
        <translation>komprimierte Bilder werden nicht unterstützt</translation>
    </message>
    <message>
        <source>bad size</source>
        <translation>ungültige Größe</translation>
    </message>
    <message>
        <source>bad colour table</source>
        <translation>ungültige Farbtabelle</translation>
    </message>
    <message>
        <source>colour table cut off</source>
        <translation>Farbtabelle abgeschnitten</translation>
    </message>
    <message>
        <source>pixel data cut off</source>
        <translation>Pixeldaten abgeschnitten</translation>
    </message>
    <message>
        <source>colour index outside the colour table</source>
        <translation>Farbindex außerhalb der Farbtabelle</translation>
    </message>
    <message>
        <source>the file rooms.sav is corrupt</source>
        <translation>die Datei rooms.sav ist beschädigt</translation>
    </message>
    <message>
        <source>programming errror in mkStone</source>
        <translation>Programmierfehler in mkStone</translation>
    </message>
    <message>
        <source>programming error mouse mark record</source>
        <translation>Programmierfehler bei der Mausmarkierung</translation>
    </message>
    <message>
        <source>programming error: a write to the rooms built from %1</source>
        <translation>Programmierfehler: ein Schreibversuch in die aus %1 gebauten Räume</translation>
    </message>
    <message>
        <source>The rooms are played as they were last built.</source>
        <translation>Die Räume werden so gespielt, wie sie zuletzt gebaut wurden.</translation>
    </message>
    <message>
        <source>unknown step &quot;%1&quot; (steps are H J K L T N Q p q r s t)</source>
        <translation>unbekannter Schritt „%1“ (Schritte sind H J K L T N Q p q r s t)</translation>
    </message>
    <message>
        <source>bad step &quot;%1&quot; (write a repeat as L*4)</source>
        <translation>ungültiger Schritt „%1“ (eine Wiederholung schreibt man L*4)</translation>
    </message>
    <message>
        <source>bad step &quot;%1&quot;: a repeat is at most %2</source>
        <translation>ungültiger Schritt „%1“: eine Wiederholung ist höchstens %2</translation>
    </message>
    <message>
        <source>more than %1 solution steps</source>
        <translation>mehr als %1 Lösungsschritte</translation>
    </message>
    <message>
        <source>&quot;---&quot; before the room&apos;s grid</source>
        <translation>„---“ vor dem Raster des Raums</translation>
    </message>
    <message>
        <source>expected &quot;key: value&quot;, found &quot;%1&quot;</source>
        <translation>„Schlüssel: Wert“ erwartet, „%1“ gefunden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; given twice</source>
        <translation>„%1“ doppelt angegeben</translation>
    </message>
    <message>
        <source>the name must be UTF-8 text within Latin-1</source>
        <translation>der Name muss UTF-8-Text innerhalb von Latin-1 sein</translation>
    </message>
    <message>
        <source>the name is longer than 255 characters</source>
        <translation>der Name ist länger als 255 Zeichen</translation>
    </message>
    <message>
        <source>bonus must be a number 0..65535</source>
        <translation>bonus muss eine Zahl 0..65535 sein</translation>
    </message>
    <message>
        <source>pattern must be a number 0..13</source>
        <translation>pattern muss eine Zahl 0..13 sein</translation>
    </message>
    <message>
        <source>the solution does not fit in 1020 packed bytes (%1 of %2 steps fit)</source>
        <translation>die Lösung passt nicht in 1020 gepackte Bytes (%1 von %2 Schritten passen)</translation>
    </message>
    <message>
        <source>nothing may follow &quot;grid:&quot; on its line</source>
        <translation>nach „grid:“ darf nichts mehr in der Zeile stehen</translation>
    </message>
    <message>
        <source>unknown key &quot;%1&quot;</source>
        <translation>unbekannter Schlüssel „%1“</translation>
    </message>
    <message>
        <source>the room has no &quot;grid:&quot;</source>
        <translation>der Raum hat kein „grid:“</translation>
    </message>
    <message>
        <source>the room has no &quot;name:&quot;</source>
        <translation>der Raum hat kein „name:“</translation>
    </message>
    <message>
        <source>the room has no &quot;bonus:&quot;</source>
        <translation>der Raum hat kein „bonus:“</translation>
    </message>
    <message>
        <source>the room has no &quot;pattern:&quot;</source>
        <translation>der Raum hat kein „pattern:“</translation>
    </message>
    <message>
        <source>the grid has %1 rows, not 28</source>
        <translation>das Raster hat %1 Zeilen, nicht 28</translation>
    </message>
    <message>
        <source>grid row %1 has %2 characters, not 42</source>
        <translation>Rasterzeile %1 hat %2 Zeichen, nicht 42</translation>
    </message>
    <message>
        <source>column %1: a letter outside ASCII is not a room character (&quot;.&quot; is an empty cell)</source>
        <translation>Spalte %1: ein Buchstabe außerhalb von ASCII ist kein Raumzeichen („.“ ist ein leeres Feld)</translation>
    </message>
    <message>
        <source>column %1: %2 is not a room character (&quot;.&quot; is an empty cell)</source>
        <translation>Spalte %1: %2 ist kein Raumzeichen („.“ ist ein leeres Feld)</translation>
    </message>
    <message>
        <source>byte %1</source>
        <translation>Byte %1</translation>
    </message>
    <message>
        <source>the grid has more than 28 rows (or &quot;---&quot; is missing)</source>
        <translation>das Raster hat mehr als 28 Zeilen (oder „---“ fehlt)</translation>
    </message>
    <message>
        <source>%1:%2: %3</source>
        <translation>%1:%2: %3</translation>
    </message>
    <message>
        <source>cannot create a file in %1: %2</source>
        <translation>kann keine Datei in %1 anlegen: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>kann %1 nicht schreiben: %2</translation>
    </message>
    <message>
        <source>cannot replace %1: %2</source>
        <translation>kann %1 nicht ersetzen: %2</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>es ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>there are 1000 kept files already</source>
        <translation>es gibt schon 1000 aufbewahrte Dateien</translation>
    </message>
    <message>
        <source>%1: cannot be read (%2)</source>
        <translation>%1: kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>%1: is %2 MB; a room source is at most %3 MB</source>
        <translation>%1: ist %2 MB groß; eine Raumquelle hat höchstens %3 MB</translation>
    </message>
    <message>
        <source>the file ends early: it was shortened after it was opened</source>
        <translation>die Datei endet zu früh: sie wurde nach dem Öffnen gekürzt</translation>
    </message>
    <message>
        <source>The room file %1 has been replaced or removed since it was opened.</source>
        <translation>Die Raumdatei %1 wurde seit dem Öffnen ersetzt oder entfernt.</translation>
    </message>
    <message>
        <source>Q starts a new session on the file as it is now.</source>
        <translation>Q beginnt eine neue Sitzung mit der Datei, wie sie jetzt ist.</translation>
    </message>
    <message>
        <source>The room file %1 could not be written (%2).</source>
        <translation>Die Raumdatei %1 konnte nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>there is not enough memory to copy it</source>
        <translation>es gibt nicht genug Speicher, um sie zu kopieren</translation>
    </message>
    <message>
        <source>The room file %1 was written but cannot be opened again (%2).</source>
        <translation>Die Raumdatei %1 wurde geschrieben, kann aber nicht wieder geöffnet werden (%2).</translation>
    </message>
    <message>
        <source>The solution is kept for this run but not stored.</source>
        <translation>Die Lösung bleibt erhalten, bis Sie das Programm beenden, wird aber nicht gespeichert.</translation>
    </message>
    <message>
        <source>The room is not saved.</source>
        <translation>Der Raum wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>The room is not saved; the details hold it as source text.</source>
        <translation>Der Raum wurde nicht gespeichert; die Details enthalten ihn als Quelltext.</translation>
    </message>
    <message>
        <source>%1: is a directory, not a room file</source>
        <translation>%1: ist ein Ordner, keine Raumdatei</translation>
    </message>
    <message>
        <source>%1: is far too large to be a room file</source>
        <translation>%1: ist viel zu groß für eine Raumdatei</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>This room can no longer be won from here.</source>
        <translation>Dieser Raum ist von hier aus nicht mehr zu gewinnen.</translation>
    </message>
    <message>
        <source>Rewind (Backspace) takes play back to where it still can be, and Game &gt; Abort starts the room again.</source>
        <translation>Zurückspulen (Rücktaste) bringt das Spiel dorthin zurück, wo er noch zu gewinnen ist, und Spiel &gt; Aufgeben beginnt den Raum von vorn.</translation>
    </message>
    <message>
        <source>No hint was found in the time a hint may take.</source>
        <translation>In der Zeit, die ein Hinweis dauern darf, wurde keiner gefunden.</translation>
    </message>
    <message>
        <source>Another Zembrilote game is running in %1: this one writes no top scores, saved games or rooms.</source>
        <translation>In %1 läuft schon ein anderes Zembrilote-Spiel: dieses schreibt keine Bestenliste, keine gespeicherten Spiele und keine Räume.</translation>
    </message>
    <message>
        <source>The top scores and saved games stay in memory until this game ends.</source>
        <translation>Bestenliste und gespeicherte Spiele bleiben im Speicher, bis dieses Spiel endet.</translation>
    </message>
    <message>
        <source>Look on for up to a minute? Proving that the room can no longer be won may take that long; a key or a click stops the search.</source>
        <translation>Bis zu einer Minute weitersuchen? So lange kann der Beweis dauern, dass der Raum nicht mehr zu gewinnen ist; eine Taste oder ein Klick beendet die Suche.</translation>
    </message>
    <message>
        <source>Even the longer search found no way to win the room, nor proved it lost.</source>
        <translation>Auch die längere Suche fand keinen Weg, den Raum zu gewinnen, und bewies auch nicht, dass er verloren ist.</translation>
    </message>
    <message>
        <source>Room Files and Sources</source>
        <translation>Raumdateien und Raumquellen</translation>
    </message>
    <message>
        <source>Room Source</source>
        <translation>Raumquelle</translation>
    </message>
    <message>
        <source>File %1: room %2 is damaged (its check value does not match)</source>
        <translation>Datei %1: Raum %2 ist beschädigt (sein Prüfwert stimmt nicht)</translation>
    </message>
    <message>
        <source>File %1: room %2 holds more than 100 moving objects</source>
        <translation>Datei %1: Raum %2 enthält mehr als 100 bewegliche Objekte</translation>
    </message>
    <message>
        <source>The game goes on with the room file %1.</source>
        <translation>Das Spiel geht mit der Raumdatei %1 weiter.</translation>
    </message>
</context>
<context>
    <name>zem::EditorPaintBox</name>
    <message>
        <source>Column %1, row %2: %3</source>
        <translation>Spalte %1, Zeile %2: %3</translation>
    </message>
</context>
<context>
    <name>zem::HelpViewer</name>
    <message>
        <source>Zembrilote Help</source>
        <translation>Zembrilote-Hilfe</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Hilfetext</translation>
    </message>
</context>
<context>
    <name>zem::PaletteGrid</name>
    <message>
        <source>Empty</source>
        <translation>Leer</translation>
    </message>
</context>
<context>
    <name>zem::TZembrilote</name>
    <message>
        <source>New Game</source>
        <translation>&amp;Neues Spiel</translation>
    </message>
    <message>
        <source>Open Room File ...</source>
        <translation>&amp;Raumdatei öffnen ...</translation>
    </message>
    <message>
        <source>Begin At ...</source>
        <translation>&amp;Beginnen bei ...</translation>
    </message>
    <message>
        <source>Next Room</source>
        <translation>Nä&amp;chster Raum</translation>
    </message>
    <message>
        <source>Open ...</source>
        <translation>Ö&amp;ffnen ...</translation>
    </message>
    <message>
        <source>Save ...</source>
        <translation>&amp;Speichern ...</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>&amp;Aufgeben</translation>
    </message>
    <message>
        <source>Edit Room</source>
        <translation>Raum bearbei&amp;ten</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>Very Fast</source>
        <translation>&amp;Sehr schnell</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>S&amp;chnell</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>&amp;Langsam</translation>
    </message>
    <message>
        <source>Very Slow</source>
        <translation>Sehr l&amp;angsam</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Show Topscore</source>
        <translation>Bestenliste &amp;zeigen</translation>
    </message>
    <message>
        <source>Clear Topscore</source>
        <translation>Bestenliste &amp;löschen</translation>
    </message>
    <message>
        <source>Show Solution</source>
        <translation>Lösung &amp;vorführen</translation>
    </message>
    <message>
        <source>Record Solution</source>
        <translation>Lösung &amp;aufnehmen</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>&amp;Ton</translation>
    </message>
    <message>
        <source>Step Sound</source>
        <translation>&amp;Schrittgeräusch</translation>
    </message>
    <message>
        <source>Mouse Control</source>
        <translation>&amp;Maussteuerung</translation>
    </message>
    <message>
        <source>Small Screen</source>
        <translation>&amp;Kleiner Bildschirm</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>&amp;Zurückspulen</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>&amp;Spiel</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>&amp;Tempo</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>St&amp;euerung</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>&amp;Hinweis</translation>
    </message>
    <message>
        <source>Zoom 2x</source>
        <translation>Vergrößerung &amp;2x</translation>
    </message>
    <message>
        <source>Zoom 3x</source>
        <translation>Vergrößerung &amp;3x</translation>
    </message>
    <message>
        <source>Zoom 4x</source>
        <translation>Vergrößerung &amp;4x</translation>
    </message>
    <message>
        <source>Zoom 5x</source>
        <translation>Vergrößerung &amp;5x</translation>
    </message>
    <message>
        <source>Zoom 6x</source>
        <translation>Vergrößerung &amp;6x</translation>
    </message>
    <message>
        <source>Zoom 7x</source>
        <translation>Vergrößerung &amp;7x</translation>
    </message>
    <message>
        <source>Zoom 8x</source>
        <translation>Vergrößerung &amp;8x</translation>
    </message>
    <message>
        <source>Zoom 9x</source>
        <translation>Vergrößerung &amp;9x</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>&amp;Vollbild</translation>
    </message>
</context>
<context>
    <name>zem::TedPanel</name>
    <message>
        <source>Edit Panel</source>
        <translation>Raum bearbeiten</translation>
    </message>
    <message>
        <source>Room Name</source>
        <translation>Raumname</translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>slak (snail)</source>
        <translation>slak (Schnecke)</translation>
    </message>
    <message>
        <source>rots (rock)</source>
        <translation>rots (Fels)</translation>
    </message>
    <message>
        <source>hopman (the Zembrilote)</source>
        <translation>hopman (der Zembrilote)</translation>
    </message>
    <message>
        <source>ballon (balloon)</source>
        <translation>ballon (Ballon)</translation>
    </message>
    <message>
        <source>pot (pot of gold)</source>
        <translation>pot (Topf voll Gold)</translation>
    </message>
    <message>
        <source>spin (spider)</source>
        <translation>spin (Spinne)</translation>
    </message>
    <message>
        <source>zwart (black monster)</source>
        <translation>zwart (schwarzes Monster)</translation>
    </message>
    <message>
        <source>schoppen (spade)</source>
        <translation>schoppen (Spaten)</translation>
    </message>
    <message>
        <source>alien</source>
        <translation>alien (Außerirdischer)</translation>
    </message>
    <message>
        <source>crusher</source>
        <translation>crusher (Zermalmer)</translation>
    </message>
    <message>
        <source>yzer (iron block)</source>
        <translation>yzer (Eisenblock)</translation>
    </message>
    <message>
        <source>bom (bomb)</source>
        <translation>bom (Bombe)</translation>
    </message>
    <message>
        <source>rots3x3 (big rock)</source>
        <translation>rots3x3 (großer Fels)</translation>
    </message>
    <message>
        <source>yzer3x3 (big iron block)</source>
        <translation>yzer3x3 (großer Eisenblock)</translation>
    </message>
    <message>
        <source>The target</source>
        <translation>Das Ziel</translation>
    </message>
    <message>
        <source>Decoration: drawn, but free to every mover</source>
        <translation>Verzierung: nur gezeichnet, hält nichts und niemanden auf</translation>
    </message>
    <message>
        <source>Wall: breaks in an explosion</source>
        <translation>Mauer: bricht bei einer Explosion</translation>
    </message>
    <message>
        <source>Wall: never breaks</source>
        <translation>Mauer: bricht nie</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>Play the room as it stands; Escape comes back here</source>
        <translation>Den Raum so spielen, wie er ist; Escape kehrt hierher zurück</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>The room</source>
        <translation>Der Raum</translation>
    </message>
    <message>
        <source>Next background</source>
        <translation>Nächster Hintergrund</translation>
    </message>
    <message>
        <source>Previous background</source>
        <translation>Vorheriger Hintergrund</translation>
    </message>
    <message>
        <source>Objects and monsters</source>
        <translation>Gegenstände und Monster</translation>
    </message>
    <message>
        <source>Walls</source>
        <translation>Mauern</translation>
    </message>
    <message>
        <source>Big rock and big iron block</source>
        <translation>Großer Fels und großer Eisenblock</translation>
    </message>
    <message>
        <source>Keep it, or drop it so that the room has no stored solution? Cancel (or Escape) goes back to editing without saving.</source>
        <translation>Behalten oder verwerfen, sodass der Raum keine gespeicherte Lösung hat? Abbrechen (oder Escape) kehrt ohne Speichern zum Bearbeiten zurück.</translation>
    </message>
    <message>
        <source>%1 (tile %2)</source>
        <translation>%1 (Feld %2)</translation>
    </message>
    <message>
        <source>part of an object</source>
        <translation>Teil eines Objekts</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
</context>
<context>
    <name>zem::TknumDlg</name>
    <message>
        <source>Start At Room ...</source>
        <translation>Beginnen bei Raum ...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation>Räume</translation>
    </message>
</context>
<context>
    <name>zem::TnameDlg</name>
    <message>
        <source>Player Name</source>
        <translation>Spielername</translation>
    </message>
    <message>
        <source>You made it to the Topscore!</source>
        <translation>Sie sind in der Bestenliste!</translation>
    </message>
    <message>
        <source>Type your name</source>
        <translation>Geben Sie Ihren Namen ein</translation>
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
        <translation>speichern/laden</translation>
    </message>
    <message>
        <source>Save %1</source>
        <translation>Spiel %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save Game</source>
        <translation>Spiel speichern</translation>
    </message>
    <message>
        <source>Load Saved Game</source>
        <translation>Gespeichertes Spiel laden</translation>
    </message>
</context>
<context>
    <name>zem::TtopscoreDlg</name>
    <message>
        <source>Top Score</source>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Gelöst</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The fifteen best games: name, score and rooms completed</source>
        <translation>Die fünfzehn besten Spiele: Name, Punkte und gelöste Räume</translation>
    </message>
</context>
<context>
    <name>zem::ViewAccessibility</name>
    <message>
        <source>Score %1, spades %2</source>
        <translation>Punkte %1, Spaten %2</translation>
    </message>
    <message>
        <source>Zembrilote, version %1. Copyright (C) 2026 the Zembrilote developers. Free software under the GNU General Public License, version 3 or later; there is no warranty. Press a key to go back.</source>
        <translation>Zembrilote, Version %1. Copyright (C) 2026 die Zembrilote-Entwickler. Freie Software unter der GNU General Public License, Version 3 oder später; ohne jede Gewährleistung. Eine Taste führt zurück.</translation>
    </message>
    <message>
        <source>. Waiting: an arrow key plays.</source>
        <translation>. Wartet: Eine Pfeiltaste spielt weiter.</translation>
    </message>
    <message>
        <source>. The Zembrilote is caught.</source>
        <translation>. Der Zembrilote ist gefangen.</translation>
    </message>
    <message>
        <source>. Solved!</source>
        <translation>. Gelöst!</translation>
    </message>
</context>
</TS>
