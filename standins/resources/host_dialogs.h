#pragma once

// The host's own dialogs in QzZvxRes.dll. Macros, since the resource compiler reads them too.

#define IDD_LOGIN 200
#define IDC_LOGIN_USER 2000
#define IDC_LOGIN_PASSWORD 2001
#define IDC_LOGIN_REFUSED 2002

#define IDD_FIRMWARE 201
#define IDC_IMAGE_FILE 2010
#define IDC_BROWSE 2011
#define IDC_VERSION 2012
