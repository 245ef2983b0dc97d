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

}  // namespace veltra
