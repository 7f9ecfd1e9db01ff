/*
 * Holds one process-wide list report factory in a function-local static, replaced by
 * SetListReportFactory and read by reference.
 */
#include "ListReport.h"

namespace {
TListReportFactory &Factory()
{
    static TListReportFactory factory;
    return factory;
}
} // namespace

void SetListReportFactory(TListReportFactory factory) { Factory() = std::move(factory); }
const TListReportFactory &ListReportFactory() { return Factory(); }
