// Text limits counted in Shift-JIS bytes.
#include "windows/qt/sjis_limit.h"

#include "plat/sjis.h"

QValidator::State SjisLimitValidator::validate(QString& input, int&) const
{
    return plat::Utf8ToSjis(input.toStdString()).size() <= std::size_t(bytes_) ? Acceptable : Invalid;
}
