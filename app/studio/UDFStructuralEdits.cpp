// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFStructuralEdits.h"

#include "app/studio/UDFChosenImage.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioDocuments.h"
#include "app/studio/UDFStudioPanels.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFTakenFuture.h"
#include "core/format/UDFContentRefresh.h"

#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace {

// Changes a tab's whole document on a worker and puts the result back into the tab. Most edits
// here build a function over the document and pass it to runStructuralEdit(), which wraps it for
// runModelChange(). That method syncs the page into the model, runs the change, repeats it when
// the page was edited meanwhile, then sets document, counts, dirty flag and load revision. It is a
// coroutine, so after each wait it checks again that this object and the tab are still there.
constexpr int kStructuralEditRounds = 3;

UDFBlock defaultZoneParagraph(const QString &text) {
  UDFTextRun run;
  run.text = text;
  run.family = QStringLiteral("Times New Roman");
  run.size = 10.0;
  UDFParagraph paragraph;
  paragraph.alignment = UDFAlignment::center;
  paragraph.lineSpacing = 1.15;
  paragraph.spaceAbove = 0.0;
  paragraph.spaceBelow = 4.0;
  paragraph.family = QStringLiteral("Times New Roman");
  paragraph.size = 10.0;
  paragraph.inlines.push_back(UDFInlineNode::text(std::move(run)));
  return UDFBlock::paragraph(std::move(paragraph));
}

UDFStructuralEdits::ModelChange changedDocument(const std::function<void(UDFDocument &)> &change, const UDFDocument &original) {
  // The original is shared with the tab while the worker runs, so the change is made on a copy.
  UDFDocument document = original;
  change(document);
  UDFContentRefresh::refreshRawContent(document, UDFContentRefresh::UDFStoredBytes::keep);
  // The count is fixed at 1, so a structural edit that gets through always replaces the document
  // and reloads the page. The counts stay blank here and are filled in by runModelChange().
  return {std::move(document), 1, {}};
}

UDFFooter defaultFooter(std::vector<UDFBlock> blocks, std::optional<QString> pageNumberSpec) {
  UDFFooter footer;
  footer.blocks = std::move(blocks);
  footer.pageNumberSpec = std::move(pageNumberSpec);
  footer.pageNumberFontFace = QStringLiteral("Times New Roman");
  footer.pageNumberFontSize = 10.0;
  footer.pageNumberFontBold = false;
  footer.pageNumberFontItalic = false;
  footer.pageNumberColor.reset();
  return footer;
}

}

QCoro::Task<void> UDFStructuralEdits::runStructuralEdit(std::function<void(UDFDocument &)> change, std::optional<QString> toast) {
  // The change may run up to three times, each time on a new copy and on a worker. It must
  // therefore own what it captures and carry nothing over from one run to the next.
  ModelChanger changer = [change = std::move(change)](const UDFDocument &document) { return changedDocument(change, document); };
  QPointer<UDFStructuralEdits> self(this);
  const std::optional<int> changes = co_await runModelChange(std::move(changer));
  // `self` is tested before m_services is touched, as this object may have gone during the wait.
  // An edit that was given up shows no toast.
  if (self != nullptr && changes && toast) {
    m_services.toast.showToast(*toast, false);
  }
}

QCoro::Task<std::optional<int>> UDFStructuralEdits::runModelChange(ModelChanger change, std::optional<QUuid> tabID) {
  QPointer<UDFDocumentTab> editing = tabID ? m_services.documents.tab(*tabID) : m_services.documents.activeTab();
  if (editing == nullptr) {
    co_return std::nullopt;
  }
  // Kept apart from the pointer, so the tab can still be looked up by id after a wait.
  const QUuid id = editing->id();
  QPointer<UDFStructuralEdits> self(this);
  std::optional<ModelChange> changed;
  // The reload below replaces the page: words typed while the change was worked out are pulled
  // again and the change made anew on them (a few rounds at most).
  for (int round = 0; round < kStructuralEditRounds && !changed; ++round) {
    // Read before the sync, so that typing during the sync counts as well as typing during the
    // change.
    const quint64 editsBeforePull = editing->pageEdits();
    // What was typed must be in the model first; when it cannot be read the change waits.
    const UDFStudioDocuments::EditorSync sync = co_await m_services.documents.syncActiveDocumentFromEditor(id);
    if (sync == UDFStudioDocuments::EditorSync::failed) {
      co_return std::nullopt;
    }
    if (self == nullptr || editing == nullptr || m_services.documents.tab(id) != editing) {
      co_return std::nullopt;
    }
    // Taken after the sync and compared after the worker is done: a different value means the page
    // was reloaded and the result rests on an outdated document.
    const int revision = editing->loadRevision();
    // The lambda holds its own copy of the change and a share of the document, so neither depends
    // on the tab while the worker runs.
    QFuture<ModelChange> changing = QtConcurrent::run([change, document = editing->sharedDocument()] {
      ModelChange made = change(*document);
      // Counted here, so that the status bar follows the change at once, not when the page
      // has loaded it again.
      if (made.changes > 0) {
        made.stats = made.document.stats();
      }
      return made;
    });
    UDFTakenFuture taking(std::move(changing));
    ModelChange result = co_await taking;
    if (self == nullptr || editing == nullptr || m_services.documents.tab(id) != editing || editing->loadRevision() != revision) {
      co_return std::nullopt;
    }
    // If the counter stood at 7 before the pull and is 8 now, the result is dropped and the next
    // round starts from a new pull. The third round is taken in any case, so steady typing cannot
    // put the edit off without end.
    if (editing->pageEdits() == editsBeforePull || round + 1 == kStructuralEditRounds) {
      changed = std::move(result);
    }
  }
  // `changed` is set whenever the loop is left: the last round either assigns it or returns.
  if (changed->changes > 0) {
    editing->setDocument(std::move(changed->document));
    editing->setLiveCounts(changed->stats.wordCount, changed->stats.characterCount);
    editing->setDirty(true);
    // Comes after the new document is set, so a reload finds the changed one. It also makes
    // another change still running on this tab give up, since its revision no longer matches.
    editing->raiseLoadRevision();
  }
  // Zero means the change ran and found nothing to do, unlike the empty result of one that was
  // given up.
  co_return changed->changes;
}

QCoro::Task<void> UDFStructuralEdits::updateActivePageFormat(std::function<void(UDFPageFormat &)> change) {
  std::function<void(UDFDocument &)> edit = [change](UDFDocument &document) { change(document.pageFormat); };
  std::optional<QString> noToast;
  co_await runStructuralEdit(std::move(edit), std::move(noToast));
}

QCoro::Task<void> UDFStructuralEdits::toggleActiveHeader() {
  // Looked up here because the lambda below runs on a worker.
  const QString text = m_services.texts.t(QStringLiteral("Document Header"), QStringLiteral("Üstbilgi"));
  std::function<void(UDFDocument &)> edit = [text](UDFDocument &document) {
    // Decided on the document each round pulls, not at the time of the call, so a repeated round
    // still toggles once. Switching off drops the header's blocks; switching on again starts from
    // the default text.
    if (document.header) {
      document.header.reset();
    } else {
      UDFHeader header;
      header.blocks.push_back(defaultZoneParagraph(text));
      document.header = std::move(header);
    }
  };
  std::optional<QString> noToast;
  co_await runStructuralEdit(std::move(edit), std::move(noToast));
}

QCoro::Task<void> UDFStructuralEdits::toggleActiveFooter() {
  const QString text = m_services.texts.t(QStringLiteral("Document Footer"), QStringLiteral("Altbilgi"));
  std::function<void(UDFDocument &)> edit = [text](UDFDocument &document) {
    if (document.footer) {
      document.footer.reset();
    } else {
      // A footer switched on here starts with a page number as well as the text.
      document.footer = defaultFooter({defaultZoneParagraph(text)}, QStringLiteral("BSP32_40"));
    }
  };
  std::optional<QString> noToast;
  co_await runStructuralEdit(std::move(edit), std::move(noToast));
}

QCoro::Task<void> UDFStructuralEdits::updateActiveHeaderText(QString text) {
  const QString trimmed = text.trimmed();
  std::function<void(UDFDocument &)> edit = [trimmed](UDFDocument &document) {
    // Text of blanks only removes the header, while "  Draft  " is stored as "Draft" in a new
    // header that replaces the old one with all its blocks.
    if (trimmed.isEmpty()) {
      document.header.reset();
    } else {
      UDFHeader header;
      header.blocks.push_back(defaultZoneParagraph(trimmed));
      document.header = std::move(header);
    }
  };
  std::optional<QString> noToast;
  co_await runStructuralEdit(std::move(edit), std::move(noToast));
}

QCoro::Task<void> UDFStructuralEdits::updateActiveFooter(QString text, std::optional<QString> pageNumberSpec) {
  const QString trimmed = text.trimmed();
  // An empty spec counts as no page number, so the cases below need only test whether one is
  // present.
  if (pageNumberSpec && pageNumberSpec->isEmpty()) {
    pageNumberSpec.reset();
  }
  std::function<void(UDFDocument &)> edit = [trimmed, pageNumberSpec](UDFDocument &document) {
    // With text the footer is built anew, with or without a number. With a spec alone it has no
    // blocks and only the number. With neither it is removed. Rebuilding also puts the page
    // number's font back to the defaults.
    if (!trimmed.isEmpty()) {
      document.footer = defaultFooter({defaultZoneParagraph(trimmed)}, pageNumberSpec);
    } else if (pageNumberSpec) {
      document.footer = defaultFooter({}, pageNumberSpec);
    } else {
      document.footer.reset();
    }
  };
  std::optional<QString> noToast;
  co_await runStructuralEdit(std::move(edit), std::move(noToast));
}

QCoro::Task<void> UDFStructuralEdits::updateActivePageNumbering(std::optional<QString> pageNumberSpec) {
  if (pageNumberSpec && pageNumberSpec->isEmpty()) {
    pageNumberSpec.reset();
  }
  std::function<void(UDFDocument &)> edit = [pageNumberSpec](UDFDocument &document) {
    if (document.footer) {
      document.footer->pageNumberSpec = pageNumberSpec;
      // A footer left with neither number nor blocks is removed rather than kept empty. One that
      // has blocks stays and loses only its number.
      if (!pageNumberSpec && document.footer->blocks.empty()) {
        document.footer.reset();
      }
    } else if (pageNumberSpec) {
      document.footer = defaultFooter({}, pageNumberSpec);
    }
  };
  std::optional<QString> noToast;
  co_await runStructuralEdit(std::move(edit), std::move(noToast));
}

QCoro::Task<void> UDFStructuralEdits::presentBackgroundImagePanel() {
  const std::optional<QUuid> asking = m_services.documents.activeTabID();
  if (m_services.documents.activeTab() == nullptr) {
    co_return;
  }
  const UDFStudioPrompts::FilePanel panel = UDFChosenImage::panel(
      m_services.texts.t(QStringLiteral("Choose Background Watermark Image"), QStringLiteral("Arka Plan Filigran Görseli Seç")));
  QFuture<QStringList> answer = m_services.panels.askOpenFiles(panel);
  const QStringList chosen = co_await answer;
  // The edit below works on whichever tab is shown; the watermark belongs to the one the panel
  // was opened for, so nothing is attached when that tab was closed or left meanwhile.
  if (m_services.documents.activeTabID() != asking || m_services.documents.activeTab() == nullptr) {
    co_return;
  }
  const std::optional<QByteArray> bytes = UDFChosenImage::read(
      chosen, [this](const QString &why) { m_services.toast.showToast(why, true); }, m_services.texts.language());
  if (!bytes) {
    co_return;
  }
  UDFBackgroundImage image;
  image.source = QFileInfo(chosen.first()).fileName();
  // Base64 text is plain ASCII, so the Latin-1 conversion loses nothing.
  image.base64Data = QString::fromLatin1(bytes.value().toBase64());
  image.topMargin = image.bottomMargin = image.leftMargin = image.rightMargin = 42.0;
  // The image is captured by value because the edit runs on a worker, possibly more than once.
  std::function<void(UDFDocument &)> edit = [image](UDFDocument &document) { document.backgroundImage = image; };
  std::optional<QString> toast = m_services.texts.t(QStringLiteral("Watermark image attached"),
                                                    QStringLiteral("Arka plan filigranı eklendi"));
  co_await runStructuralEdit(std::move(edit), std::move(toast));
}

QCoro::Task<void> UDFStructuralEdits::removeBackgroundImage() {
  std::function<void(UDFDocument &)> edit = [](UDFDocument &document) { document.backgroundImage.reset(); };
  std::optional<QString> noToast;
  co_await runStructuralEdit(std::move(edit), std::move(noToast));
}
