// lifepath: the game executable, windowed or headless.

#include "app/client/Application.h"
#include "app/client/Options.h"
#include "app/client/Simulation.h"

int main(int argc, char** argv) {
    LifepathApp::Options options;
    // A value here ends the program with that exit code; otherwise a positive life count picks the
    // lab over the game.
    if (const std::optional<int> exitCode = LifepathApp::ParseOptions(argc, argv, options)) return *exitCode;
    if (options.simulate > 0) return LifepathApp::RunSimulation(options);
    return LifepathApp::RunGame(options);
}
