/*
 * Turns an identifier's bytes into display text, trying UTF-8 first and falling back to Latin-1.
 */
#include "ui/IdentifierText.h"

#include <QStringDecoder>

namespace velmarine::ui {

QString identifierText(std::string_view id)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(QByteArrayView(id.data(), static_cast<qsizetype>(id.size())));
    // Any invalid sequence falls the whole string back to Latin-1, which maps every byte and
    // cannot fail.
    if (!utf8.hasError()) {
        return text;
    }
    return QString::fromLatin1(id.data(), static_cast<qsizetype>(id.size()));
}

}  // namespace velmarine::ui
