// Upper() calls down into Lower() and adds one: 1 gives 2.
int Lower();
int Upper() { return Lower() + 1; }
