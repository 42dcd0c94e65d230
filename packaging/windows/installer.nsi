; The Windows installer: the application folder into Program Files, a Start-menu entry, an
; entry in "Apps & features" (with the installed size) and an uninstaller. Neither replaces nor
; removes the files of a running copy: both close it first, as its close button would (the
; copy keeps its settings), and stop when it will not close. Built by scripts/windows/package.sh with
; makensis -DVERSION=... -DSOURCE=<folder to install> -DICON=<.ico> -DOUTFILE=<setup.exe>.
; A 64-bit installer for a 64-bit program (and it runs where only 64-bit Wine is installed).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"

!define APPNAME "Picture Books"
!define COMPANY "moonfolio"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\moonfolio.picturebooks"
; Held by every running copy (src/runtime/os/windows/Process.cpp).
!define RUNNING_MUTEX "moonfolio.picturebooks.running"
; The class of the program's windows (src/runtime/desktop/SdlPlatform.cpp).
!define WINDOW_CLASS "moonfolio.picturebooks"

Name "${APPNAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APPNAME}"
InstallDirRegKey HKLM "${UNINSTKEY}" "InstallLocation"
BrandingText "${APPNAME} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(RunApp)"
!define MUI_FINISHPAGE_RUN_FUNCTION RunAsTheUser
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Polish"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Portuguese"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "Arabic"

; In UTF-8 (package.sh reads the script as such).
LangString RunApp ${LANG_ENGLISH} "Run ${APPNAME}"
LangString RunApp ${LANG_POLISH} "Uruchom ${APPNAME}"
LangString RunApp ${LANG_SPANISH} "Ejecutar ${APPNAME}"
LangString RunApp ${LANG_FRENCH} "Lancer ${APPNAME}"
LangString RunApp ${LANG_PORTUGUESE} "Executar ${APPNAME}"
LangString RunApp ${LANG_GERMAN} "${APPNAME} starten"
LangString RunApp ${LANG_ITALIAN} "Avvia ${APPNAME}"
LangString RunApp ${LANG_ARABIC} "تشغيل ${APPNAME}"
LangString AppOpen ${LANG_ENGLISH} "${APPNAME} is open. It will be closed first."
LangString AppOpen ${LANG_POLISH} "Program ${APPNAME} jest otwarty. Zostanie najpierw zamknięty."
LangString AppOpen ${LANG_SPANISH} "${APPNAME} está abierto. Se cerrará primero."
LangString AppOpen ${LANG_FRENCH} "${APPNAME} est ouvert. Il sera d'abord fermé."
LangString AppOpen ${LANG_PORTUGUESE} "${APPNAME} está aberto. Será fechado primeiro."
LangString AppOpen ${LANG_GERMAN} "${APPNAME} ist geöffnet. Es wird zuerst geschlossen."
LangString AppOpen ${LANG_ITALIAN} "${APPNAME} è aperto. Verrà chiuso prima."
LangString AppOpen ${LANG_ARABIC} "${APPNAME} مفتوح. سيُغلق أولاً."
LangString AppStillOpen ${LANG_ENGLISH} "${APPNAME} is still open. Close it, then try again."
LangString AppStillOpen ${LANG_POLISH} "Program ${APPNAME} jest nadal otwarty. Zamknij go i spróbuj ponownie."
LangString AppStillOpen ${LANG_SPANISH} "${APPNAME} sigue abierto. Ciérrelo y vuelva a intentarlo."
LangString AppStillOpen ${LANG_FRENCH} "${APPNAME} est toujours ouvert. Fermez-le, puis réessayez."
LangString AppStillOpen ${LANG_PORTUGUESE} "${APPNAME} ainda está aberto. Feche-o e tente novamente."
LangString AppStillOpen ${LANG_GERMAN} "${APPNAME} ist noch geöffnet. Schließen Sie es und versuchen Sie es erneut."
LangString AppStillOpen ${LANG_ITALIAN} "${APPNAME} è ancora aperto. Chiudilo e riprova."
LangString AppStillOpen ${LANG_ARABIC} "${APPNAME} لا يزال مفتوحًا. أغلقه ثم حاول مرة أخرى."

; Sets $0 to 1 when a copy of the program runs, else 0.
!macro RUNNING_FUNCTION un
Function ${un}IsRunning
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r1'
  StrCpy $0 0
  ${If} $1 != 0
    System::Call 'kernel32::CloseHandle(p r1)'
    StrCpy $0 1
  ${EndIf}
FunctionEnd

; Closes a running copy through its window, then waits up to 5 s for it to end; quits the
; installer (status 2) when it still runs or the person would rather keep it open.
Function ${un}CloseRunningCopy
  Call ${un}IsRunning
  ${If} $0 == 0
    Return
  ${EndIf}
  MessageBox MB_OKCANCEL|MB_ICONINFORMATION "$(AppOpen)" /SD IDOK IDOK close
  SetErrorLevel 2
  Quit
close:
  StrCpy $4 0
  ${Do}
    ; Every window of the class, one a turn: a second copy on another data folder has its own.
    FindWindow $3 "${WINDOW_CLASS}"
    ${If} $3 != 0
      System::Call 'user32::PostMessageW(p r3, i ${WM_CLOSE}, p 0, p 0)'
    ${EndIf}
    Sleep 100
    Call ${un}IsRunning
    IntOp $4 $4 + 1
    ${IfThen} $4 >= 50 ${|} ${ExitDo} ${|}
  ${LoopWhile} $0 == 1
  ${If} $0 == 1
    MessageBox MB_OK|MB_ICONSTOP "$(AppStillOpen)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd
!macroend
!insertmacro RUNNING_FUNCTION ""
!insertmacro RUNNING_FUNCTION "un."

Function .onInit
  Call CloseRunningCopy
FunctionEnd

Function un.onInit
  Call un.CloseRunningCopy
FunctionEnd

; Started through Explorer, the program runs as the person, not with the installer's rights.
Function RunAsTheUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\picturebook.exe"'
FunctionEnd

Section "Install"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${APPNAME}.lnk" "$INSTDIR\picturebook.exe" "" "$INSTDIR\picturebook.exe" 0
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${APPNAME}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\picturebook.exe,0"
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTKEY}" "EstimatedSize" $0
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoRepair" 1
SectionEnd

; The user's settings (in their application-data folder) stay, as a reinstall expects.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${APPNAME}.lnk"
  RMDir /r "$INSTDIR\content"
  RMDir /r "$INSTDIR\fonts"
  RMDir /r "$INSTDIR\licences"
  Delete "$INSTDIR\*.exe"
  Delete "$INSTDIR\*.dll"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTKEY}"
SectionEnd
