/* Wine closes its desktop a second after the last program has left, and opening it is slow. This program stays. */

#include <windows.h>

int main(void)
{
    if (!GetDesktopWindow())
        return 1;
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "ready\n", 6, &written, NULL);
    Sleep(INFINITE);
}
