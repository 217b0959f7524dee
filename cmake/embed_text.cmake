# Writes a C++ source that defines one text constant from a UTF-8 text file, every line ending
# in CR LF as Windows controls expect; the compiler stores it in the program's encoding.
#   cmake -DINPUT=file.txt -DOUTPUT=file.cpp -DHEADER=dir/header.h -DNAME=name -P embed_text.cmake
file(READ ${INPUT} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\\" "\\\\" text "${text}")
string(REPLACE "\"" "\\\"" text "${text}")
string(REPLACE "\n" "\\r\\n\"\n    \"" text "${text}")
file(WRITE ${OUTPUT}.new "// Generated from ${INPUT} by embed_text.cmake.
#include \"${HEADER}\"

namespace tarnwick {

const char* const ${NAME} =
    \"${text}\";

} // namespace tarnwick
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
