#pragma once

// Macros, since the resource compiler reads them too.

#define IDR_MAIN 1 // the menu and its accelerators

#define ID_SAVE 101
#define ID_REPORT 102
#define ID_EXIT 103
#define ID_REFRESH 104
#define ID_NEXT_VIEW 105
#define ID_NEXT_PANE 106
#define ID_ABOUT 107
#define ID_COPY_ITEM 108
#define ID_ITEM_HELP 109

#define ID_FIRST_MENU_ENTRY 1000
#define ID_FIRST_TOOLBAR_ENTRY 2000

#define POSITION_OF_ACTION_MENU 2
