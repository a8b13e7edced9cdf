// Standard input, output and error as the program expects to find them.
// Started with one of them closed (a launcher, `bramsvig 2>&-`), the next
// file or socket opened would take its number: the X connection would then
// receive whatever the program prints on stderr, and garble its stream.
// main() calls this first, before anything opens a file or a socket.
#pragma once

namespace app {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is not open.
void OpenStandardStreams();

}  // namespace app
