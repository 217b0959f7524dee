#include "driver/play_scripts.h"

#include "driver/files.h"
#include "driver/list_file_bytes.h"
#include "driver/tarnwick_run.h"

namespace e2e {

void prepareScripts(const TarnwickRun& run, const std::vector<PreparedScript>& scripts) {
    std::vector<std::vector<std::wstring>> catalogue;
    for (const PreparedScript& script : scripts) {
        catalogue.push_back(
            {L"", script.name, script.hotkey, script.loops, L"停用", L"×", script.runTime, L"×"});
        std::vector<std::vector<std::wstring>> steps;
        for (const StepRow& s : script.steps) {
            steps.push_back({s.position, s.mouseAction, s.interval, s.wheelAction, s.wheelCount,
                             s.text, s.key, s.keyCount});
            if (!s.window.empty())
                steps.back().push_back(s.window);
        }
        const std::filesystem::path folder = run.dataDirectory() / script.name;
        writeFileBytes(folder / (script.name + L".dat"), listFileBytes(steps));
        std::wstring settings;
        if (script.realInput)
            settings += L"[真实输入]\r\n是否=是\r\n";
        if (script.followWindow)
            settings += L"[跟随窗口]\r\n是否=是\r\n";
        if (!settings.empty())
            writeFileBytes(folder / (script.name + L".ini"), gbk(settings));
    }
    writeFileBytes(run.catalogueFile(), listFileBytes(catalogue));
}

} // namespace e2e
