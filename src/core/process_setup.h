#pragma once

namespace core {

// What every program of the suite sets up first thing in main(), before any
// window, statement or table exists.
//
// Qt's string hash takes a per-process random seed, and with a seed it runs
// Qt's AES code, which mixes two encodings of vector instructions; processors
// that penalise the mix (those with AVX-512 among them) then spend about 200 ns
// hashing a short text instead of 15. Texts are hashed all the time: columns
// looked up by name in every row read, the texts of a grid kept once each,
// formats, codes. The programs therefore take Qt's deterministic seed. The
// hashed texts come from the program's own database and files, not from a
// network peer that could choose colliding keys.
void prepareProcess();

}  // namespace core
