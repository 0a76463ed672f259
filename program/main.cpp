/*
 * Preloads X11 libraries, where likely needed, while the program starts.
 */
#include "platform_warmup.h"
#include "tform1.h"

int main(int argc, char* argv[])
{
    // Named, because a temporary would join its thread at once.
    const PlatformWarmup warmup;
    return runProgram(argc, argv);
}
