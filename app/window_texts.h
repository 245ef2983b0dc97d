#pragma once
// The texts the window program shows, as its users know them.
namespace veltra {

inline constexpr const char* ProgramName = "VeltraReportMaker";
inline constexpr const char* AboutItemText = "VeltraReportMaker 정보(&A)...";
inline constexpr const char* AboutTitle = "VeltraReportMaker 정보";
inline constexpr const char* AboutVersionLine = "VeltraReportMaker, 버전 1.0";
inline constexpr const char* AboutSecondLine = "학습 평가 보고서를 PDF로 만듭니다.";
inline constexpr const char* AboutOkText = "확인";
inline constexpr const char* DocumentSetUpFailedText = "PDF Library call fail!";
inline constexpr const char* ViewerFailedText = "Failed to create adobe wnd";
inline constexpr const char* NoDisplayNotice = "VeltraReportMaker: no display to open, so no window is shown";

// The viewer's toolbar: each command's name, also its tool tip before the key that gives it.
inline constexpr const char* PrintText = "인쇄";
inline constexpr const char* SaveCopyText = "사본 저장";
inline constexpr const char* OutlineText = "목차";
inline constexpr const char* FirstPageText = "첫 쪽";
inline constexpr const char* PreviousPageText = "이전 쪽";
inline constexpr const char* NextPageText = "다음 쪽";
inline constexpr const char* LastPageText = "마지막 쪽";
inline constexpr const char* PageFieldTip = "쪽 번호 (입력하고 Enter)";
inline constexpr const char* ZoomOutText = "축소";
inline constexpr const char* ZoomInText = "확대";
inline constexpr const char* ZoomShownTip = "배율";
inline constexpr const char* ActualSizeText = "실제 크기";
inline constexpr const char* FitWidthText = "폭 맞춤";
inline constexpr const char* FitPageText = "쪽 맞춤";
inline constexpr const char* FindCommandText = "찾기";
inline constexpr const char* OpenExternallyText = "기본 PDF 프로그램에서 열기";

// The find bar.
inline constexpr const char* FindFieldPlaceholder = "찾을 내용";
inline constexpr const char* FindNextText = "다음";
inline constexpr const char* FindPreviousText = "이전";
inline constexpr const char* FindCloseText = "닫기";
inline constexpr const char* FindNoMatchText = "일치하는 항목이 없습니다";

// Saving a copy, printing, another program.
inline constexpr const char* SaveCopyTitle = "사본 저장";
inline constexpr const char* SaveCopyFilter = "PDF 문서 (*.pdf)";
inline constexpr const char* SaveCopyFailedText = "사본을 저장하지 못했습니다.";
inline constexpr const char* PrintingText = "인쇄하는 중...";
inline constexpr const char* PrintCancelText = "취소";
inline constexpr const char* PrintFailedText = "인쇄하지 못했습니다.";
inline constexpr const char* OpenExternallyFailedText = "기본 PDF 프로그램을 열지 못했습니다.";

// The kinds of report, as the name of a saved copy says them.
inline constexpr const char* OtherReportKindName = "학습보고서";

}  // namespace veltra
