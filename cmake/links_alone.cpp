// The program that a layer's library is linked into whole, with only the
// layers below it, to show that it needs nothing above.
int main() { return 0; }
