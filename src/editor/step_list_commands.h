#pragma once
// The step list's pop-up menu "列表操作": "删除", "清空", "向上移动", "向下移动". Delete and
// clear write the step file at once; moving changes only the list, which reaches the file when
// the editor saves or closes.
//
// Each of them ends a change of a loaded step: the loaded step's row may now hold another step
// or none, so the confirm button goes back to adding.
//
// Threads: the user-interface thread.
#include "storage/data_paths.h"

namespace tarnwick {

class FileSystem;
class ListSelection;
class ListTable;
class TextField;

struct StepListServices {
    ListTable& steps;
    ListSelection& selection;
    // Names the step file.
    const TextField& name;
    // The confirm button's caption.
    TextField& confirm;
    FileSystem& files;
    DataPaths paths;
};

class StepListCommands {
  public:
    explicit StepListCommands(StepListServices services) : s_(std::move(services)) {}

    void deleteStep();
    void clearSteps();
    // Exchange all eight cells with the neighbouring row. The selection stays on its index,
    // so it then marks the step that was moved past.
    void moveStepUp();
    void moveStepDown();

  private:
    void exchangeRows(int a, int b);
    void saveSteps();
    void endChange();

    StepListServices s_;
};

} // namespace tarnwick
