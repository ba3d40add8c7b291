// Placeholder until the headless runner is written.
int main() { return 0; }
