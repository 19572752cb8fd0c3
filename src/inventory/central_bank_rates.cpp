/*
 * Fetches an exchange rate page, reduces its HTML to plain text and reads the dollar, euro and,
 * when present, pound buying and selling rates from it. downloadPage blocks in a local event loop
 * until the reply ends or a timer aborts it, decodes the body by its charset and turns failures
 * into Turkish sentences through downloadErrorText. parseBankPage runs bankPageText, then finds
 * each label and takes the next two figures as buying and selling rates, rounded to four decimals,
 * adding two memo lines per currency. The page address is read from QSettings under one key, with
 * a default when nothing is stored.
 */
#include "inventory/central_bank_rates.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>
#include <QTimer>
#include <cmath>

namespace inventory {

namespace {

const QString kUrlKey = QStringLiteral("KurGirisi/Adres");

// Replaces decimal and hex character references and a fixed set of named entities; an unknown
// name, a zero code or a code above the Unicode range is copied unchanged, so "&amp;" becomes "&"
// while "&foo;" stays as written.
QString decodeEntities(const QString& text)
{
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z]+);"));
    static const QHash<QString, QString> named{
        {"nbsp", " "},   {"amp", "&"},    {"lt", "<"},     {"gt", ">"},     {"quot", "\""},  {"apos", "'"},
        {"Ccedil", "Ç"}, {"ccedil", "ç"}, {"Ouml", "Ö"},   {"ouml", "ö"},   {"Uuml", "Ü"},   {"uuml", "ü"},
        {"Idot", "İ"},   {"imath", "ı"},  {"Scedil", "Ş"}, {"scedil", "ş"}, {"Gbreve", "Ğ"}, {"gbreve", "ğ"},
    };
    QString out;
    qsizetype last = 0;
    auto it = entity.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // Copies the plain text between the previous entity and this one.
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString body = m.captured(1);
        QString replacement = m.captured(0);
        if (body.startsWith(u'#')) {
            bool ok = false;
            const uint code = body.at(1).toLower() == u'x' ? body.mid(2).toUInt(&ok, 16) : body.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF) {
                const char32_t c = code;
                replacement = QString::fromUcs4(&c, 1);
            }
        } else if (named.contains(body)) {
            replacement = named.value(body);
        }
        out += replacement;
        last = m.capturedEnd();
    }
    // Copies the text after the last entity, or the whole text when there is none.
    out += QStringView(text).mid(last);
    return out;
}

// A figure of the page: "41.2345" (the bank's own form), also "41,2345" and
// "1,041.2345" / "1.041,2345" with grouping.
std::optional<double> figure(const QString& token)
{
    // Whichever of point and comma comes last is the decimal mark. Example: "1.041,2345" has its
    // comma last, so points are removed and it reads 1041.2345; "41,2345" reads 41.2345; "1,041"
    // alone reads 1.041; "1.041.234" has two points and no comma and is refused.
    QString t = token;
    const qsizetype point = t.lastIndexOf(u'.');
    const qsizetype comma = t.lastIndexOf(u',');
    if (point >= 0 && comma >= 0) {
        const QChar decimal = point > comma ? u'.' : u',';
        const QChar grouping = point > comma ? u',' : u'.';
        t.remove(grouping);
        t.replace(decimal, u'.');
    } else if (comma >= 0) {
        if (t.count(u',') > 1)
            return std::nullopt;
        t.replace(u',', u'.');
    } else if (t.count(u'.') > 1) {
        return std::nullopt;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // Rounds to four decimals, the precision rateText prints, so 41.23456 becomes 41.2346.
    return std::round(v * 10000.0) / 10000.0;
}

// The first two figures after `from`: the buying and the selling rate. `end`
// gets the position after the selling rate.
std::optional<RatePair> ratesAfter(const QString& text, qsizetype from, qsizetype* end)
{
    // A number must start and end with a digit, so a trailing point or comma, as in "41.2345.", is
    // not part of it.
    static const QRegularExpression number(QStringLiteral("\\d[\\d.,]*\\d|\\d"));
    auto it = number.globalMatch(text, from);
    std::optional<double> values[2];
    for (auto& v : values) {
        if (!it.hasNext())
            return std::nullopt;
        const auto m = it.next();
        v = figure(m.captured(0));
        // A token that does not parse fails the whole pair instead of skipping to the next number.
        if (!v)
            return std::nullopt;
        if (end)
            *end = m.capturedEnd();
    }
    return RatePair{*values[0], *values[1]};
}

// Writes one buying and one selling line for the currency, rates in rateText form.
void addMemo(QStringList& memo, const QString& label, const RatePair& pair)
{
    memo << label + QStringLiteral(" Alış   = ") + rateText(pair.buying);
    memo << label + QStringLiteral(" Satış = ") + rateText(pair.selling);
}

}  // namespace

QString bankPageText(const QString& html)
{
    // Comments, scripts and styles are removed before tags so that figures inside them cannot be
    // read as rates.
    static const QRegularExpression comments(QStringLiteral("<!--.*?-->"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression scripts(
        QStringLiteral("<(script|style)\\b.*?</\\1\\s*>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression blanks(QStringLiteral("[\\s\\x{00A0}]+"));
    QString text = html;
    text.remove(comments);
    text.remove(scripts);
    // Tags become a space so neighbouring cells such as "<td>41</td><td>42</td>" do not join into
    // "4142".
    text.replace(tags, QStringLiteral(" "));
    // Entities are decoded after the tags are gone, so a decoded "<" is not taken as the start of
    // a tag.
    text = decodeEntities(text);
    // Runs after decoding so that spaces produced by "&nbsp;" collapse as well.
    text.replace(blanks, QStringLiteral(" "));
    return text.trimmed();
}

QString rateText(double rate)
{
    // Always four decimals, so 41.2 prints as "41.2000".
    return QString::number(rate, 'f', 4);
}

std::optional<BankPage> parseBankPage(const QString& html)
{
    const QString text = bankPageText(html);
    BankPage page;
    // The dollar, then the euro row that follows it.
    qsizetype from = 0;
    // Each search starts after the previous currency's selling rate, so the euro must follow the
    // dollar's figures; a missing or unreadable dollar or euro fails the whole page.
    for (const QString& label : {kDollarLabel, kEuroLabel}) {
        const qsizetype at = text.indexOf(label, from);
        if (at < 0)
            return std::nullopt;
        qsizetype end = 0;
        const auto pair = ratesAfter(text, at + label.size(), &end);
        if (!pair)
            return std::nullopt;
        (label == kDollarLabel ? page.rates.usd : page.rates.eur) = pair;
        addMemo(page.memo, label, *pair);
        from = end;
    }
    // The pound is read on its own; a page without it still gives the others.
    const qsizetype at = text.indexOf(kPoundLabel);
    if (at >= 0) {
        if (const auto pair = ratesAfter(text, at + kPoundLabel.size(), nullptr)) {
            page.rates.gbp = pair;
            addMemo(page.memo, kPoundLabel, *pair);
        }
    }
    return page;
}

Download downloadPage(const QUrl& url, int timeoutMs)
{
    Download result;
    // A malformed or schemeless address is refused before any network request.
    if (!url.isValid() || url.scheme().isEmpty()) {
        result.error = QStringLiteral("Kur sayfası alınamadı.\nGeçersiz adres: ") + url.toString();
        return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    // Redirects are followed except from HTTPS to plain HTTP, which ends in InsecureRedirectError.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Manager"));
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Transfer timeout covers a silent server; this covers everything else.
    QTimer::singleShot(timeoutMs + 1000, &loop, [reply] { reply->abort(); });
    // The loop is skipped when the reply has already finished, since its finished signal would
    // then never reach the loop.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (reply->error() != QNetworkReply::NoError) {
        result.error =
            downloadErrorText(reply->error(), url, reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        reply->deleteLater();
        return result;
    }
    const QByteArray body = reply->readAll();
    // The charset from the header, else UTF-8 (the bank's pages), else the
    // Turkish Windows code page.
    QString charset;
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    static const QRegularExpression charsetRe(QStringLiteral("charset=\"?([A-Za-z0-9_.:-]+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    // From "text/html; charset=ISO-8859-9" this captures "ISO-8859-9".
    if (const auto m = charsetRe.match(contentType); m.hasMatch())
        charset = m.captured(1);
    reply->deleteLater();
    const QByteArray charsetName = charset.isEmpty() ? QByteArray("UTF-8") : charset.toLatin1();
    QStringDecoder decoder(charsetName.constData());
    // An unknown charset name falls back to UTF-8.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    result.text = decoder.decode(body);
    // On any decoding error the whole body is decoded again as windows-1254 when that codec
    // exists; otherwise the text with its decoding errors is kept.
    if (decoder.hasError()) {
        QStringDecoder turkish("windows-1254");
        if (turkish.isValid())
            result.text = turkish.decode(body);
    }
    return result;
}

QString downloadErrorText(QNetworkReply::NetworkError error, const QUrl& url, int httpStatus)
{
    // Falls back to the whole address when the URL has no host.
    const QString host = url.host().isEmpty() ? url.toString() : url.host();
    QString reason;
    switch (error) {
        case QNetworkReply::HostNotFoundError:
            reason =
                QStringLiteral("%1 sunucusu bulunamadı. İnternet bağlantısını ve adresi kontrol ediniz.").arg(host);
            break;
        case QNetworkReply::ConnectionRefusedError:
            reason = QStringLiteral("%1 sunucusu bağlantıyı kabul etmedi.").arg(host);
            break;
        case QNetworkReply::RemoteHostClosedError:
            reason = QStringLiteral("%1 sunucusu bağlantıyı kapattı.").arg(host);
            break;
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError:  // given up after the time-out
            reason = QStringLiteral("%1 sunucusu zamanında yanıt vermedi.").arg(host);
            break;
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::InsecureRedirectError:
            reason = QStringLiteral("%1 ile güvenli bağlantı kurulamadı.").arg(host);
            break;
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::BackgroundRequestNotAllowedError:
        case QNetworkReply::UnknownNetworkError:
            reason = QStringLiteral("Ağ bağlantısı yok ya da kesildi.");
            break;
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
        case QNetworkReply::ProxyAuthenticationRequiredError:
        case QNetworkReply::UnknownProxyError:
            reason = QStringLiteral("Vekil sunucuya (proxy) bağlanılamadı.");
            break;
        case QNetworkReply::TooManyRedirectsError:
            reason = QStringLiteral("%1 sunucusu sayfayı bulamadan çok kez yönlendirdi.").arg(host);
            break;
        case QNetworkReply::ContentNotFoundError:
            // Reports 404 when the reply carried no status code.
            reason = QStringLiteral("Sayfa sunucuda bulunamadı (HTTP %1).").arg(httpStatus ? httpStatus : 404);
            break;
        default:
            // Other errors name the HTTP status when there is one.
            reason = httpStatus ? QStringLiteral("Sunucu bir hata bildirdi (HTTP %1).").arg(httpStatus)
                                : QStringLiteral("Bağlantı kurulamadı.");
            break;
    }
    return QStringLiteral("Kur sayfası alınamadı.\n") + reason;
}

QUrl bankRatesUrl()
{
    // A stored address that is empty after trimming counts as unset and gives the default.
    const QString stored = QSettings().value(kUrlKey).toString().trimmed();
    return QUrl(stored.isEmpty() ? kDefaultBankRatesUrl : stored);
}

void setBankRatesUrl(const QUrl& url)
{
    QSettings settings;
    // An empty address removes the key, so bankRatesUrl returns the default again.
    if (url.isEmpty())
        settings.remove(kUrlKey);
    else
        settings.setValue(kUrlKey, url.toString());
}

}  // namespace inventory
