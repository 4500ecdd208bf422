#include "shell/qtkeymap.h"

#include <QKeyEvent>

#include "keyboard/keycodes.h"
#include "runtime/cp1250.h"

namespace sedma {
namespace {

// Virtual-key codes of the named keys that the handlers or the held-key table
// care about, and those a user may press among them.
int NamedKey(int key) {
  switch (key) {
    case Qt::Key_Backspace: return vk::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Enter;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return vk::Alt;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: break;
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vk::F1 + (key - Qt::Key_F1);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  return 0;
}

// Any other key that types a character (punctuation, a letter with a
// diacritic on a national layout): one of the codes Windows gives such keys.
// What matters is that it is 32 or more, so its release delivers the text.
constexpr int kOtherCharacterKey = 0xDE;

}  // namespace

int VirtualKeyOf(const QKeyEvent& event) {
  int code = NamedKey(event.key());
  if (code != 0) return code;
  if (!event.text().isEmpty()) return kOtherCharacterKey;
  return 0;
}

ShiftState ShiftStateOf(const QKeyEvent& event) {
  Qt::KeyboardModifiers modifiers = event.modifiers();
  return ShiftState{modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier),
                    modifiers.testFlag(Qt::ControlModifier)};
}

std::optional<char> TypedCharacterOf(const QKeyEvent& event) {
  QString text = event.text();
  if (text.isEmpty()) return std::nullopt;
  char32_t codePoint = text.toUcs4().value(0);
  if (codePoint == 0x7F) return std::nullopt;  // Delete types nothing on the device
  std::optional<unsigned char> byte = CodePointToCp1250(codePoint);
  return static_cast<char>(byte ? *byte : '?');
}

bool IsModifierKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock: return true;
    default: return false;
  }
}

}  // namespace sedma
