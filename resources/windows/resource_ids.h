/* Numbers shared by the resource script and the Windows saver's code. */
#pragma once

#define IDD_PASSWORD 100
#define IDC_L_1 101
#define IDC_E_PW 102
#define IDC_B_OK 103
#define IDC_B_CANCEL 104
/* The description the display settings list the saver under. */
#define IDS_DESCRIPTION 1
