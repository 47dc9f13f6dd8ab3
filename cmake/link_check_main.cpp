// The program each layer's link check builds: nothing runs; linking every
// object of one library against only the libraries it names shows that it
// calls nothing above it.
int main() { return 0; }
