/*
 * Runs ProgramRun on the program's executable, handing on the folder tag.
 */
#include "driver/tarnwick_run.h"

#include "driver/program_paths.h"

namespace e2e {

TarnwickRun::TarnwickRun(const std::wstring& directoryTag)
    : ProgramRun(tarnwickExePath(), directoryTag) {}

} // namespace e2e
