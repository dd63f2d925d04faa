#pragma once

namespace waddle::test {

// The GL driver's own allocations live in its globals; once SDL unloads it at the end of a test program,
// the leak checker would see them as lost. Keeping the driver's libraries loaded for the whole process
// keeps them reachable, so the checker still looks at our own code. Libraries that are not there are
// skipped.
void keepGlDriversLoaded();

}  // namespace waddle::test
