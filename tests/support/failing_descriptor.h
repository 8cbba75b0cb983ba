#pragma once
// A descriptor that every write to fails, for a TextWriter whose file was made
// but cannot be written: POSIX /dev/full (no space left), on Windows the null
// device opened for reading only (access denied). -1 when it cannot be opened.

namespace orlavin::testing {

int openFailingDescriptor();

}  // namespace orlavin::testing
