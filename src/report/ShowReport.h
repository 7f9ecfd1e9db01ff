#pragma once
// How a report is shown: a preview, printed on the default printer without a dialog, or its
// template opened in the designer. The report runner (widgets/KvReport.h) and the launchers take it.
enum NShowReport { srPreview, srPrint, srDesign };
