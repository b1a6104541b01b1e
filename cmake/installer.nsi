; The Windows installer: both programs into Program Files, a Start menu entry
; for the window, an uninstaller and the entry in Apps and Features.
; "setup.exe /S" installs silently, "uninstall.exe /S" removes it all, with
; the settings the window kept for the user who runs it.
;
; makensis -DVERSION=1.0 -DSTAGE=<folder with the files> -DICON=<program icon>
;          -DOUTFILE=<installer> installer.nsi
; A LICENSE.txt in STAGE is shown on a licence page and installed.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define PRODUCT "Vantorix Config Converter"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantorix"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Vantorix"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 the Vantorix authors"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; "Run" on the last page starts the program as the user who is logged in,
; not as the administrator the installer runs as: Explorer, which runs as
; that user, is asked to start it. An elevated window would take no files
; dropped from Explorer, and its writes under Program Files would skip the
; VirtualStore folder where the game looks.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunAsLoggedInUser

; Modern UI gives each page the subcaption " " (its heading says what the
; page is), which NSIS adds to the window's title: every page sets the title
; again without it, and the last page of the uninstaller ends with one of its own.
!if /FileExists "${STAGE}/LICENSE.txt"
  !define MUI_PAGE_CUSTOMFUNCTION_SHOW SetupTitle
  !insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!endif
!define MUI_PAGE_CUSTOMFUNCTION_SHOW SetupTitle
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_CUSTOMFUNCTION_SHOW SetupTitle
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_SHOW SetupTitle
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.UninstallTitle
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.UninstallTitle
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
; The title once the files are installed or removed.
SubCaption 4 ": Completed"
UninstallSubCaption 2 ": Completed"

Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Function SetupTitle
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^SetupCaption)"
FunctionEnd

Function un.UninstallTitle
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^UninstallCaption)"
FunctionEnd

Function RunAsLoggedInUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\vantorix.exe"'
FunctionEnd

Section "Vantorix"
  SetOutPath "$INSTDIR"
  File "${STAGE}/vantorix.exe"
  File "${STAGE}/vantorix-convert.exe"
  File "${STAGE}/README.txt"
  !if /FileExists "${STAGE}/LICENSE.txt"
    File "${STAGE}/LICENSE.txt"
  !endif
  !if /FileExists "${STAGE}/THIRD-PARTY-NOTICES.txt"
    File "${STAGE}/THIRD-PARTY-NOTICES.txt"
  !endif
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Vantorix.lnk" "$INSTDIR\vantorix.exe" "" "$INSTDIR\vantorix.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Vantorix authors"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vantorix.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ; The window's settings (the game chosen in Advanced..., the last folder),
  ; which it keeps per user: those of the user the uninstaller runs as.
  DeleteRegKey HKCU "Software\Vantorix"
  Delete "$SMPROGRAMS\Vantorix.lnk"
  Delete "$INSTDIR\vantorix.exe"
  Delete "$INSTDIR\vantorix-convert.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
