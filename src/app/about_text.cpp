/*
 * Builds the About text: name and version, a one-line description, then the data folder.
 */
#include "app/about_text.h"

#include "tarnwick_version.h"

namespace tarnwick {

std::string aboutText(const std::string& dataDirectory) {
    return "Tarnwick " TARNWICK_VERSION_TEXT "\r\n"
           "鼠标键盘宏工具：把鼠标和键盘的操作记成脚本，按热键或到点播放。\r\n\r\n"
           "数据文件夹：" +
           dataDirectory;
}

} // namespace tarnwick
