#pragma once
// Printing the report: each page drawn as a picture at the printer's resolution.
#include <QList>
#include <QString>
#include <functional>

class QPdfDocument;
class QPrinter;

namespace veltra {

// Pages are drawn at the printer's resolution up to this. Above it a page of the term
// report takes seconds to draw and a few hundred MB (Qt's own PDF output claims 1200 dpi);
// on paper it looks no different.
inline constexpr int MaxPrintDotsPerInch = 300;

// The page numbers (from 0) to print, in the order of printing: the printer's range (all
// pages, its page ranges, or `currentPage`) and page order, repeated for each copy (in
// sets when the copies are collated) unless the printer makes the copies itself.
QList<int> PagesToPrint(const QPrinter& printer, int pageCount, int currentPage);

// The printer set up for the report: paper of the report's first page, pages drawn on the
// whole sheet, `documentName` for the print job (and the default name of a PDF file).
void PrepareReportPrinter(QPrinter& printer, QPdfDocument& document, const QString& documentName);

enum class PrintOutcome { Printed, Cancelled, Failed };

// Prints the pages that PagesToPrint names, each filling the sheet with its proportions
// kept. `progress`, when given, is told before each page how many of how many are done
// and cancels the job by answering false.
PrintOutcome PrintReport(QPdfDocument& document, QPrinter& printer, int currentPage,
                         const std::function<bool(int done, int total)>& progress = {});

}  // namespace veltra
