// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkLoopbackPages.h"

#include "kit/Localization/VelkLocalizationStore.h"

namespace VelkLoopbackPages {
namespace {

// Builds complete HTTP answers, head and body in one byte array, ready to be written to a socket.
// page() gets the wording, colour and outcome of a case from content(), sets them in a fixed HTML
// frame and puts a matching status line and length in front. No state is kept between calls; the
// language comes in as an argument.
struct Content {
  // Chooses the status line: 200 when true, 400 otherwise.
  bool ok;
  QString title;
  // Plain text; page() escapes it, so it must not be escaped here as well.
  QString message;
  // Goes into a style attribute as it stands, so it has to be a fixed CSS colour.
  QString accent;
};

Content content(Page page, VelkLanguage language, const QString &detail) {
  auto text = [language](const char *en, const char *tr) {
    return velkText(QString::fromUtf8(en), QString::fromUtf8(tr), language);
  };
  const QString red = QStringLiteral("#ff647c");
  switch (page) {
  case Page::success:
    return {true, text("✓ Quorvane Account Connected", "✓ Quorvane Hesabı Bağlandı"),
            text("Your shared credits are ready across all Quorvane apps. You can close this browser tab.",
                 "Ortak kredileriniz tüm Quorvane uygulamalarında kullanıma hazır. Bu tarayıcı sekmesini kapatabilirsiniz."),
            QStringLiteral("#3ee6a8")};
  case Page::redeemFailure:
    return {false, text("Connection code expired or invalid", "Bağlantı kodu geçersiz veya süresi doldu"),
            text("Please return to your Quorvane app and click Connect again.",
                 "Lütfen Quorvane uygulamanıza dönüp yeniden Bağlan düğmesine tıklayın."),
            red};
  case Page::invalidRequest:
    return {false, text("Invalid request", "Geçersiz istek"),
            text("You can close this tab and try again.", "Bu sekmeyi kapatıp yeniden deneyebilirsiniz."), red};
  case Page::connectionDeclined:
    // The one message that comes from the caller; with no detail given, the paragraph is empty.
    return {false, text("Connection declined", "Bağlantı reddedildi"), detail, red};
  case Page::verificationFailed:
    return {false, text("Connection verification failed", "Bağlantı doğrulanamadı"),
            text("Security state mismatch. Please close this tab and try again.",
                 "Güvenlik durumu uyuşmadı. Bu sekmeyi kapatıp yeniden deneyebilirsiniz."),
            red};
  case Page::missingCode:
    return {false, text("Missing authorization code", "Yetkilendirme kodu eksik"),
            text("You can close this tab and try connecting again.", "Bu sekmeyi kapatıp yeniden bağlanmayı deneyebilirsiniz."),
            QStringLiteral("#ffb84d")};
  }
  // Reached only by a value outside the enumerators. The empty content has ok false, so it becomes
  // a 400 page without text.
  return {};
}

} // namespace

QByteArray page(Page which, VelkLanguage language, const QString &detail) {
  const Content c = content(which, language, detail);
  // Escaped once for its two places, the document title and the heading.
  const QString title = c.title.toHtmlEscaped();
  const QStringList lines{
      QStringLiteral("<!doctype html>"),
      QStringLiteral("<html lang=\"en\">"),
      QStringLiteral("<head><meta charset=\"utf-8\"><title>") + title + QStringLiteral("</title></head>"),
      QStringLiteral("<body style=\"font-family:-apple-system,BlinkMacSystemFont,system-ui,sans-serif;background:#0d0e1a;"
                     "color:#f8fafc;padding:48px;text-align:center;line-height:1.5\">"),
      QStringLiteral("<div style=\"max-width:460px;margin:0 auto;padding:28px;border-radius:16px;background:rgba(255,255,"
                     "255,0.06);border:1px solid rgba(255,255,255,0.14)\">"),
      QStringLiteral("<h2 style=\"color:") + c.accent + QStringLiteral(";margin:0 0 12px 0\">") + title + QStringLiteral("</h2>"),
      QStringLiteral("<p style=\"color:rgba(255,255,255,0.78);margin:0\">") + c.message.toHtmlEscaped() + QStringLiteral("</p>"),
      QStringLiteral("</div>"),
      QStringLiteral("</body>"),
      QStringLiteral("</html>")};
  // Encoded before the length is taken, because Content-Length counts bytes and not characters.
  // "ğ" is one character but two bytes, so counting the string would make the browser cut off the
  // end of a Turkish page.
  const QByteArray body = lines.join(QLatin1Char('\n')).toUtf8();
  QByteArray head = c.ok ? QByteArray("HTTP/1.1 200 OK\r\n") : QByteArray("HTTP/1.1 400 Bad Request\r\n");
  head += "Content-Type: text/html; charset=utf-8\r\n";
  head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  // The second line break is the blank line that ends the head; the body must follow directly.
  head += "Connection: close\r\n\r\n";
  return head + body;
}

// A 204 answer has no body by definition, so it carries neither a type nor a length.
QByteArray noContent() { return QByteArrayLiteral("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n"); }

} // namespace VelkLoopbackPages
