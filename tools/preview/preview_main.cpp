// Placeholder until the preview is written.
int main() { return 0; }
