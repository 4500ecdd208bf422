#pragma once
// The offsets of the string table's texts within a language block, by what
// they say: one name for a text that several windows and messages share.
namespace sedma::StringId {

constexpr int LanguageName = 0;
constexpr int ProgramTitle = 1;
constexpr int ProgramMenu = 2;
constexpr int StartItem = 3;
constexpr int SettingsMenu = 4;
constexpr int EnvironmentItem = 5;
constexpr int RestartNeeded = 6;
constexpr int OkButton = 7;
constexpr int CancelButton = 8;
constexpr int LanguageGroup = 9;
constexpr int EnvironmentCaption = 10;
constexpr int VoiceCaption = 11;
constexpr int VoicesLabel = 12;
constexpr int PitchLabel = 13;
constexpr int SpeedLabel = 14;
constexpr int VolumeLabel = 15;
constexpr int ChooseVoiceButton = 16;
constexpr int CloseButton = 17;
constexpr int VoiceTurnedOff = 18;
constexpr int VoiceSelected = 19;
constexpr int SoundsItem = 20;
constexpr int SoundsCaption = 21;
constexpr int UseVoiceBox = 22;
constexpr int Ready = 25;
constexpr int ScreenName = 26;
constexpr int UseSapi5Item = 27;
constexpr int SoundVolumeLabel = 28;
constexpr int ExitItem = 33;
constexpr int HelpMenu = 34;
constexpr int AboutItem = 35;
constexpr int AboutCaption = 36;
constexpr int VersionLabel = 37;
constexpr int VoiceItem = 38;
constexpr int OrvenaSoundsBox = 39;
constexpr int NoVoicesToAllow = 40;
constexpr int FileMissing = 42;
constexpr int StoredVoiceMissing = 43;
constexpr int BrailleKeyboardItem = 46;
constexpr int EchoKeyboardItem = 47;
constexpr int EchoModeNames = 48;  // "Sounds", "Chars", "Words", by echo mode
constexpr int AutochangingItem = 51;
constexpr int ReadStatusItem = 52;
constexpr int ClassicKeyboard = 53;
constexpr int BrailleKeyboard = 54;

}  // namespace sedma::StringId
