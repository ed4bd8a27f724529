// The lifepath game executable. The start-up and the frame loop are wired in
// app/client as the engine core lands.
#include <cstdio>

int main() {
    std::puts("lifepath");
    return 0;
}
