; The Windows installer of sedma: the staged folder into Program Files, a Start
; menu entry and a desktop shortcut, and an uninstaller in Add/Remove Programs
; that removes what was installed and leaves the player's own files (the
; settings and ram.dat in %APPDATA%\sedma). make-packages.sh runs it with
; /DSTAGE= (the staged folder), /DLISTS= (the file lists made from it),
; /DOUTFILE= and /DVERSION=.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\sedma"

Name "sedma"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\sedma"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "sedma"
VIAddVersionKey /LANG=0 "FileDescription" "sedma installer"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "sedma developers"

!define MUI_ICON "${STAGE}/sedma.ico"
!define MUI_UNICON "${STAGE}/sedma.ico"
!define MUI_ABORTWARNING
; The language picked at the start is kept for the uninstaller.
!define MUI_LANGDLL_REGISTRY_ROOT HKLM
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"
!define MUI_FINISHPAGE_RUN "$INSTDIR\sedma.exe"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Czech"
!insertmacro MUI_LANGUAGE "Slovak"
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  ${IfNot} ${Silent}
    !insertmacro MUI_LANGDLL_DISPLAY
  ${EndIf}
FunctionEnd

Function un.onInit
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Section "sedma"
  SetOutPath "$INSTDIR"
  !include "${LISTS}/install-files.nsh"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; For every user of the machine, as Program Files is.
  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\sedma.lnk" "$INSTDIR\sedma.exe" "" "$INSTDIR\sedma.ico"
  CreateShortcut "$DESKTOP\sedma.lnk" "$INSTDIR\sedma.exe" "" "$INSTDIR\sedma.ico"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "sedma"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "sedma developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\sedma.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Only the files the installer put there go: whatever else is in the folder
; (a player's own files, or a folder chosen by mistake) stays, and the folder
; with it.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\sedma.lnk"
  Delete "$DESKTOP\sedma.lnk"
  !include "${LISTS}/uninstall-files.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
