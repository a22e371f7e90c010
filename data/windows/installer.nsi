; The installer of Gyrodial for 64-bit Windows, made by NSIS's makensis
; (cmake/windows.cmake, target windows_installer), which hands it:
;   VERSION   the version, e.g. 0.1.0
;   STAGE     the folder with the stripped gyrodial.exe and LICENSE.txt
;   ICON      the program's icon, for the installer and the uninstaller
;   HOMEPAGE  the project's address
;   OUTFILE   where the installer goes
; It installs for all users into Program Files, adds a Start menu shortcut
; and an entry in Apps and Features; the uninstaller removes all of that.
; /S installs or uninstalls silently.
;
; Neither does half its job. A running Gyrodial holds gyrodial.exe, which
; can then be neither replaced nor removed: both look for the mark the
; program holds while it runs (running_mutex.h) before they change
; anything. Interactively they ask the user to close it (Retry) or stop
; (Cancel, exit status 1); silently they close it as its window's close
; button does and wait for it, and if it is still running after that they
; end with exit status 2, having changed nothing. A file that cannot be
; written or removed all the same stops them there too. (A silent
; uninstaller started without _?= hands its work to a copy of itself and
; returns 0 at once; with _?=INSTDIR it runs itself and returns the status.)

; A 64-bit installer: the default 32-bit one would write into the 32-bit
; views of Program Files and the registry.
Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"
!include "WinVer.nsh"

; The mutex's name, from the header the program is built with.
!searchparse /file "${__FILEDIR__}/running_mutex.h" `#define GYRODIAL_RUNNING_MUTEX "` RUNNING_MUTEX `"`
!define SYNCHRONIZE 0x00100000
; The class of the program's window, which the silent modes ask to close.
!define FORM_CLASS "GyrodialForm"
; How long, in tenths of a second, a silent setup waits for it to end.
!define CLOSE_WAIT 100

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Gyrodial"
!define PUBLISHER "Gyrodial developers"

Name "Gyrodial"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Gyrodial"
BrandingText "Gyrodial ${VERSION}"

; The installer's own version information, as the program's.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Gyrodial"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Gyrodial ${VERSION} setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright 2026 The Gyrodial developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; "Run Gyrodial" on the last page (which a silent setup does not show).
!define MUI_FINISHPAGE_RUN "$INSTDIR\gyrodial.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Run Gyrodial"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; For every user: the all-users Start menu, and the 64-bit registry, which
; is where Apps and Features looks for 64-bit programs.
; The program is made and tested for Windows 10 and later (per-monitor
; scaling among others): on an older system the setup says so plainly and
; installs nothing. What counts is what the system has: wine reports
; Windows 7 unless told otherwise, yet has the calls of Windows 10 (1607)
; that the program uses, of which GetDpiForWindow stands for all.
Function .onInit
  SetShellVarContext all
  SetRegView 64
  ${IfNot} ${AtLeastWin10}
    System::Call 'kernel32::GetModuleHandleW(w "user32.dll") p .r0'
    System::Call 'kernel32::GetProcAddress(p r0, m "GetDpiForWindow") p .r0'
    ${If} $0 P= 0
      MessageBox MB_OK|MB_ICONSTOP "Gyrodial needs Windows 10 or later. This system is older: nothing was installed." /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

; $0: 1 if a Gyrodial runs, in this session or in any (the mutex in either
; names opens, or exists but is another user's: access denied), or if the
; installed program's file is still in use.
!macro RUNNING_CHECK UN
Function ${UN}GyrodialRuns
  Push $1
  Push $2
  Push $3
  StrCpy $0 0
  ${ForEach} $3 0 1 + 1
    ${If} $3 = 0
      StrCpy $2 "Local\${RUNNING_MUTEX}"
    ${Else}
      StrCpy $2 "Global\${RUNNING_MUTEX}"
    ${EndIf}
    System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w r2) p .r1 ?e'
    Pop $2
    ${If} $1 P<> 0
      System::Call 'kernel32::CloseHandle(p r1)'
      StrCpy $0 1
    ${ElseIf} $2 = 5
      StrCpy $0 1
    ${EndIf}
  ${Next}
  ; And until the program's file can be written: a process that has let go
  ; of the mutex may still be ending, its file still in use.
  ${If} $0 = 0
  ${AndIf} ${FileExists} "$INSTDIR\gyrodial.exe"
    ClearErrors
    FileOpen $1 "$INSTDIR\gyrodial.exe" a
    ${If} ${Errors}
      StrCpy $0 1
    ${Else}
      FileClose $1
    ${EndIf}
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
FunctionEnd

; Returns once no Gyrodial runs. Interactively: Retry once it is closed, or
; Cancel, which quits with status 1. Silently: each of its windows in this
; session is asked to close, then it has CLOSE_WAIT tenths of a second to
; end; if it has not, status 2. Either way nothing was changed yet.
Function ${UN}NoGyrodialRunning
  Push $0
  Push $1
  Push $2
  Call ${UN}GyrodialRuns
  ${If} $0 = 1
  ${AndIf} ${Silent}
    StrCpy $1 0
    ${Do}
      FindWindow $1 "${FORM_CLASS}" "" 0 $1
      ${If} $1 P<> 0
        System::Call 'user32::PostMessageW(p r1, i ${WM_CLOSE}, p 0, p 0)'
      ${EndIf}
    ${LoopUntil} $1 P= 0
    ${For} $2 1 ${CLOSE_WAIT}
      Call ${UN}GyrodialRuns
      ${IfThen} $0 = 0 ${|} ${Break} ${|}
      Sleep 100
    ${Next}
    ${If} $0 = 1
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
  ${DoWhile} $0 = 1
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Gyrodial is running. Close it, then choose Retry; or choose Cancel to stop here, with nothing changed." IDRETRY +3
    SetErrorLevel 1
    Quit
    Call ${UN}GyrodialRuns
  ${Loop}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro RUNNING_CHECK ""
!insertmacro RUNNING_CHECK "un."

; A file that cannot be written is not skipped: the setup stops there
; (Retry or Cancel when interactive, status 2 when silent).
AllowSkipFiles off

Section "Gyrodial"
  Call NoGyrodialRunning
  SetOutPath "$INSTDIR"
  ; The program first: until it is written nothing else has changed.
  File "${STAGE}\gyrodial.exe"
  File "${STAGE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Gyrodial.lnk" "$INSTDIR\gyrodial.exe" "" "$INSTDIR\gyrodial.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Gyrodial"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\gyrodial.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "HelpLink" "mailto:developers@gyrodial.org"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Contact" "developers@gyrodial.org"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as Apps and Features reads it: what the folder now holds.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Removes exactly what the installer added; the folder goes only if it is
; then empty, so that nothing the user put there is lost. The program goes
; first: if it cannot (it was started again meanwhile), the rest stays.
Section "Uninstall"
  Call un.NoGyrodialRunning
  ClearErrors
  Delete "$INSTDIR\gyrodial.exe"
  ${If} ${Errors}
    SetErrorLevel 2
    Abort "$INSTDIR\gyrodial.exe cannot be removed: is Gyrodial running? Nothing was removed."
  ${EndIf}
  Delete "$SMPROGRAMS\Gyrodial.lnk"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
