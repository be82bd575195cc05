#include "app/RunListRules.h"

#include <QStringDecoder>

namespace velmarine::app {

int selectionAfterRefresh(int remembered, int count)
{
    if (remembered < count) {
        return remembered < 0 ? -1 : remembered;
    }
    return count - 1;
}

QString runLineText(std::string_view id)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(QByteArrayView(id.data(), static_cast<qsizetype>(id.size())));
    if (!utf8.hasError()) {
        return text;
    }
    return QString::fromLatin1(id.data(), static_cast<qsizetype>(id.size()));
}

}  // namespace velmarine::app
