// PasswordDialog. The controls have no default or cancel button: Enter in the edit box reaches the
// dialog as IDOK and answers like OK, Esc arrives as IDCANCEL and is ignored, and the close button
// (WM_CLOSE) ends the dialog without an answer.
#include "password_dialog.h"

#include <string>

#include "modal_scope.h"
#include "resources/windows/resource_ids.h"
#include "dialogs/password_prompt_model.h"

namespace calyx::win32 {

namespace {

struct DialogState {
  std::string prompt;
  HFONT font;
  PromptAnswer answer;
};

// The model's font is given in pixels: the template's point size would grow with the screen's DPI
// while the controls keep the model's pixel boxes, and clip their texts.
HFONT PromptFont() {
  return CreateFontA(-kPromptFontPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                     std::string(kPromptFontName).c_str());
}

void Place(HWND dialog, int id, const PromptBox& box) {
  MoveWindow(GetDlgItem(dialog, id), box.left, box.top, box.width, box.height, FALSE);
}

// The model's pixel geometry: client size, control boxes, the window centred on the screen.
void LayOut(HWND dialog) {
  RECT outer{0, 0, kPromptClientWidth, kPromptClientHeight};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)));
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  SetWindowPos(dialog, HWND_TOPMOST, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOACTIVATE);
  Place(dialog, IDC_L_1, kL_1);
  Place(dialog, IDC_E_PW, kE_PW);
  Place(dialog, IDC_B_OK, kB_OK);
  Place(dialog, IDC_B_CANCEL, kB_Cancel);
}

void Answer(HWND dialog, DialogState& state, PromptResult result) {
  state.answer.result = result;
  if (result == PromptResult::Ok) {
    HWND edit = GetDlgItem(dialog, IDC_E_PW);
    std::string text(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(edit, text.data(), static_cast<int>(text.size()))));
    state.answer.text = std::move(text);
  }
  EndDialog(dialog, 0);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      state = reinterpret_cast<DialogState*>(lParam);
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      SetWindowTextA(dialog, std::string(kPromptCaption).c_str());
      SetDlgItemTextA(dialog, IDC_L_1, state->prompt.c_str());
      if (state->font != nullptr) {
        for (int id : {IDC_L_1, IDC_E_PW, IDC_B_OK, IDC_B_CANCEL}) {
          SendDlgItemMessageA(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
        }
      }
      SendDlgItemMessageA(dialog, IDC_E_PW, EM_LIMITTEXT, kPasswordMaxLength, 0);
      SendDlgItemMessageA(dialog, IDC_E_PW, EM_SETPASSWORDCHAR, static_cast<WPARAM>(kPasswordChar), 0);
      LayOut(dialog);
      SetForegroundWindow(dialog);
      return TRUE;  // the focus goes to the first control, E_PW
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDC_B_OK:
          Answer(dialog, *state, PromptResult::Ok);
          return TRUE;
        case IDC_B_CANCEL:
          Answer(dialog, *state, PromptResult::Cancel);
          return TRUE;
        case IDCANCEL:
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      Answer(dialog, *state, PromptResult::Closed);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

PromptAnswer PasswordDialog::Ask(std::string_view prompt) {
  DialogState state{std::string(prompt), PromptFont(), {}};
  {
    ModalScope modal(blocked_);
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_PASSWORD), owner_, DialogProc,
                    reinterpret_cast<LPARAM>(&state));
  }
  if (state.font != nullptr) DeleteObject(state.font);
  return state.answer;
}

}  // namespace calyx::win32
