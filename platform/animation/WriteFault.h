#pragma once

#include <cstddef>

// A seam for tests of the failure paths: while a WriteFault is alive, every
// write of a ReplacingFile on this thread fails with errorNumber (ENOSPC for
// a full disk) once bytesBefore bytes have been written.
class WriteFault {
public:
    WriteFault(int errorNumber, std::size_t bytesBefore);
    ~WriteFault();
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;
};

// What ReplacingFile asks before each write: the error to fail with, or 0;
// counts the bytes of writes that pass.
int WriteFaultFor(std::size_t bytes);
