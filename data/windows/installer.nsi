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

; A 64-bit installer: the default 32-bit one would write into the 32-bit
; views of Program Files and the registry.
Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"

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
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; For every user: the all-users Start menu, and the 64-bit registry, which
; is where Apps and Features looks for 64-bit programs.
Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "Gyrodial"
  SetOutPath "$INSTDIR"
  File "${STAGE}\gyrodial.exe"
  File "${STAGE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Gyrodial.lnk" "$INSTDIR\gyrodial.exe" "" "$INSTDIR\gyrodial.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Gyrodial"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\gyrodial.exe",0'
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
; then empty, so that nothing the user put there is lost.
Section "Uninstall"
  Delete "$SMPROGRAMS\Gyrodial.lnk"
  Delete "$INSTDIR\gyrodial.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
