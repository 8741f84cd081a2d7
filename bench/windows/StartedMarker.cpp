// The program the Windows launch figure starts. The first thing it does is make the file
// started.mark in its current folder, whose appearance the benchmark waits for.
#include <windows.h>

int main() {
    const HANDLE file = CreateFileW(L"started.mark", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 1;
    }
    CloseHandle(file);
    return 0;
}
