// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFStudioHeaderBar.h"

#include "app/studio/UDFStudioActivity.h"
#include "app/studio/UDFStudioCommandTable.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/studio/UDFStudioViewState.h"
#include "app/views/UDFElidedLabel.h"
#include "kit/foundation/VelkAppVersion.h"
#include "kit/identity/VelkAppIdentity.h"
#include "kit/ui/brand/VelkBrandMark.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/menu/VelkMenuElement.h"
#include "kit/ui/symbols/VelkSymbols.h"
#include "kit/ui/titlebar/VelkUnifiedHeaderBar.h"
#include "kit/versionlogs/VelkVersionBadgeButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;
using ID = UDFStudioCommand::ID;

constexpr qreal kMinHeight = 52;
constexpr qreal kTrailingInset = 16;
constexpr qreal kVerticalInset = 8;
constexpr qreal kBrandMarkSide = 24;
constexpr int kMinimumGap = 10;
constexpr int kSubtitleLineGap = 1;

const UDFStudioCommand &command(ID id) { return UDFStudioCommandTable::command(id); }

VelkGlassLabelButton *headerButton(const QString &symbol, QWidget *parent) {
  auto *button = new VelkGlassLabelButton(symbol, QString(), parent);
  // A click must not take the focus from the page.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// A button that runs a command of the table.
VelkGlassLabelButton *commandButton(UDFStudioViewModel &model, ID id, QWidget *parent) {
  auto *button = headerButton(command(id).symbol, parent);
  QObject::connect(button, &QAbstractButton::clicked, parent, [&model, id] { command(id).run(model); });
  return button;
}

// An entry of a header menu: the header's own wording, shown as written (its "&" marks no
// letter), and the table's action.
void addEntry(QMenu *menu, UDFStudioViewModel &model, const QString &title, const QString &symbol,
              const UDFStudioCommand &entry) {
  QAction *action = menu->addAction(VelkSymbols::icon(symbol), velkActionText(title));
  const ID id = entry.id;
  QObject::connect(action, &QAction::triggered, menu, [&model, id] { command(id).run(model); });
}

// Opens `menu` under `button` without waiting for it.
void popUnder(QMenu *menu, QWidget *button) { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); }

}

UDFStudioHeaderBar::UDFStudioHeaderBar(UDFStudioViewModel &viewModel, VelkProductPalette palette,
                                       VelkTitlebarMetricsStore *metrics, QWidget *parent)
    : QWidget(parent), m_viewModel(viewModel), m_palette(palette) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto *bar = new VelkUnifiedHeaderBar(metrics, kMinHeight, kTrailingInset, kVerticalInset, Qt::transparent, this);
  column->addWidget(bar);
  QHBoxLayout *row = bar->contentLayout();
  row->setSpacing(Spacing::large);
  // The brand block takes the room the commands leave, its subtitle cut first.
  row->addWidget(brandBlock(bar), 1, Qt::AlignVCenter);
  row->addSpacing(kMinimumGap);
  row->addWidget(commandGroup(bar), 0, Qt::AlignVCenter);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  connect(&viewModel, &UDFStudioViewModel::activeTabChanged, this, &UDFStudioHeaderBar::showActiveTab);
  connect(&viewModel, &UDFStudioViewModel::tabsChanged, this, &UDFStudioHeaderBar::showActiveTab);
  connect(&viewModel.activity(), &UDFStudioActivity::exportingChanged, this, &UDFStudioHeaderBar::showExporting);
  connect(&viewModel.viewState(), &UDFStudioViewState::inspectorChanged, this, &UDFStudioHeaderBar::showInspector);
  connect(&viewModel.texts(), &UDFStudioTexts::languageChanged, this, &UDFStudioHeaderBar::applyLanguage);
  // Long titles first; Save, the one primary command, keeps its title longest.
  for (VelkGlassLabelButton *button : {m_caseFolder, m_legalTools, m_export, m_new, m_open, m_save}) {
    m_titles.emplace_back(button, QString());
  }
  applyLanguage();
  showActiveTab();
  showInspector();
}

QWidget *UDFStudioHeaderBar::brandBlock(QWidget *parent) {
  auto *block = new QWidget(parent);
  auto *row = new QHBoxLayout(block);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Spacing::medium);
  row->addWidget(
      new VelkBrandMark(kBrandMarkSide, VelkBrandMarkStyle::app(VelkAppIdentity(VelkAppIdentity::velkUDF).id()), block), 0,
      Qt::AlignVCenter);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(kSubtitleLineGap);
  m_nameRow = new QHBoxLayout;
  m_nameRow->setSpacing(Spacing::snug);
  auto *name = new QLabel(QStringLiteral("VelkUDF"), block);
  name->setTextFormat(Qt::PlainText);
  name->setFont(VelkGlassShapes::designFont(TypeSize::title3Emphasis, QFont::Bold));
  name->setStyleSheet(QStringLiteral("color: %1;").arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::textPrimary())));
  // The product name is never cut.
  name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_nameRow->addWidget(name);
  m_nameRow->addStretch(1);
  texts->addLayout(m_nameRow);
  m_subtitle = new UDFElidedLabel(Qt::ElideRight, VelkGlassShapes::designFont(TypeSize::footnote, QFont::Normal),
                                  VelkGlassTokens::textSecondary(), block);
  m_subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  texts->addWidget(m_subtitle);
  row->addLayout(texts, 1);
  block->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return block;
}

// The version badge reads the language when it is made, so a new language makes a new badge.
void UDFStudioHeaderBar::placeVersionBadge() {
  delete m_versionBadge;
  auto *badge = new VelkVersionBadgeButton(QStringLiteral("VelkUDF"),
                                           VelkAppVersion::current(QStringLiteral("1.0.0"), QStringLiteral("100")),
                                           m_viewModel.logger(), m_palette, m_viewModel.language(), false, true);
  m_versionBadge = badge;
  m_nameRow->insertWidget(1, badge, 0, Qt::AlignVCenter);
  // Shown at once rather than when the event loop next turns, so that the titles fit around it.
  badge->show();
}

QWidget *UDFStudioHeaderBar::commandGroup(QWidget *parent) {
  auto *group = new QWidget(parent);
  auto *row = new QHBoxLayout(group);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Spacing::snug);
  m_open = commandButton(m_viewModel, ID::openDocument, group);
  m_new = commandButton(m_viewModel, ID::newBlankDocument, group);
  m_caseFolder = commandButton(m_viewModel, ID::caseFolder, group);
  row->addWidget(m_open);
  row->addWidget(m_new);
  row->addWidget(m_caseFolder);

  m_documentGroup = new QWidget(group);
  auto *documents = new QHBoxLayout(m_documentGroup);
  documents->setContentsMargins(0, 0, 0, 0);
  documents->setSpacing(Spacing::snug);
  m_save = commandButton(m_viewModel, ID::save, m_documentGroup);
  m_save->setButtonStyle(VelkPrimaryButtonStyle{});
  m_export = headerButton(QStringLiteral("square.and.arrow.up"), m_documentGroup);
  m_legalTools = headerButton(QStringLiteral("scale.3d"), m_documentGroup);
  const QMarginsF menuChrome(Spacing::medium, Spacing::xSmall, Spacing::medium, Spacing::xSmall);
  m_export->setPadding(menuChrome);
  m_legalTools->setPadding(menuChrome);
  m_exportMenu = new QMenu(this);
  m_legalToolsMenu = new QMenu(this);
  connect(m_export, &QAbstractButton::clicked, this, [this] { popUnder(m_exportMenu, m_export); });
  connect(m_legalTools, &QAbstractButton::clicked, this, [this] { popUnder(m_legalToolsMenu, m_legalTools); });
  m_print = commandButton(m_viewModel, ID::print, m_documentGroup);
  m_inspector = commandButton(m_viewModel, ID::toggleInspector, m_documentGroup);
  for (QWidget *button : {static_cast<QWidget *>(m_save), static_cast<QWidget *>(m_export), static_cast<QWidget *>(m_legalTools),
                          static_cast<QWidget *>(m_print), static_cast<QWidget *>(m_inspector)}) {
    documents->addWidget(button);
  }
  row->addWidget(m_documentGroup);
  m_settings = commandButton(m_viewModel, ID::settings, group);
  row->addWidget(m_settings);
  return group;
}

void UDFStudioHeaderBar::fillExportMenu() {
  m_exportMenu->clear();
  const auto entry = [this](const QString &en, const QString &tr, const char *symbol, UDFExportFormat format) {
    addEntry(m_exportMenu, m_viewModel, m_viewModel.t(en, tr), QString::fromLatin1(symbol),
             *UDFStudioCommandTable::exportCommand(format));
  };
  entry(QStringLiteral("Export as PDF (.pdf)"), QStringLiteral("PDF Olarak Dışa Aktar (.pdf)"), "doc.richtext",
        UDFExportFormat::pdf);
  entry(QStringLiteral("Export as Word (.docx)"), QStringLiteral("Word Olarak Dışa Aktar (.docx)"), "doc.text",
        UDFExportFormat::docx);
  entry(QStringLiteral("Export as RTF (.rtf)"), QStringLiteral("RTF Olarak Dışa Aktar (.rtf)"), "doc.plaintext",
        UDFExportFormat::rtf);
  m_exportMenu->addSeparator();
  entry(QStringLiteral("HTML (.html)"), QStringLiteral("HTML (.html)"), "globe", UDFExportFormat::html);
  entry(QStringLiteral("Markdown (.md)"), QStringLiteral("Markdown (.md)"), "number", UDFExportFormat::markdown);
  entry(QStringLiteral("Plain Text (.txt)"), QStringLiteral("Düz Metin (.txt)"), "text.alignleft", UDFExportFormat::txt);
}

void UDFStudioHeaderBar::fillLegalToolsMenu() {
  m_legalToolsMenu->clear();
  const auto entry = [this](const QString &en, const QString &tr, const char *symbol, ID id) {
    addEntry(m_legalToolsMenu, m_viewModel, m_viewModel.t(en, tr), QString::fromLatin1(symbol), command(id));
  };
  entry(QStringLiteral("Sign Document (e-İmza / .p12)…"), QStringLiteral("Belgeyi Elektronik İmzala…"), "signature", ID::sign);
  entry(QStringLiteral("KVKK Anonymizer (TCKN/IBAN)…"), QStringLiteral("KVKK Kişisel Veri Gizle…"), "shield.lefthalf.filled",
        ID::maskPersonalData);
  entry(QStringLiteral("Compare with Another .udf…"), QStringLiteral("Başka .udf ile Karşılaştır…"), "arrow.left.arrow.right",
        ID::compareDocuments);
  entry(QStringLiteral("Fill Template Placeholders…"), QStringLiteral("Şablon Alanlarını Doldur…"), "wand.and.stars",
        ID::fillPlaceholders);
  entry(QStringLiteral("Case Folder Search & Batch Tools…"), QStringLiteral("Dava Klasörü Ara & Toplu İşle…"),
        "folder.badge.magnifyingglass", ID::caseFolder);
  m_legalToolsMenu->addSeparator();
  entry(QStringLiteral("Import Scan via OCR (TIF/PDF → UDF)…"), QStringLiteral("Tarama İçe Aktar: OCR → Metin UDF…"),
        "text.viewfinder", ID::scanToEditableText);
  entry(QStringLiteral("Embed Scan Pages (TIF/PDF → UDF)…"), QStringLiteral("Tarama İçe Aktar: Sayfa Görselli UDF…"),
        "photo.on.rectangle.angled", ID::scanToEmbeddedPages);
}

void UDFStudioHeaderBar::showActiveTab() {
  m_documentGroup->setVisible(m_viewModel.activeTab() != nullptr);
  fitTitles();
}

void UDFStudioHeaderBar::showExporting() {
  const bool exporting = m_viewModel.activity().isExporting();
  setTitle(m_export, exporting ? m_viewModel.t(QStringLiteral("Exporting…"), QStringLiteral("Aktarılıyor…"))
                               : m_viewModel.t(QStringLiteral("Export"), QStringLiteral("Dışa Aktar")));
  m_export->setEnabled(!exporting);
  fitTitles();
}

void UDFStudioHeaderBar::setTitle(VelkGlassLabelButton *button, const QString &title) {
  for (auto &[titled, shown] : m_titles) {
    if (titled == button) {
      shown = title;
    }
  }
  button->setText(title);
  button->setAccessibleName(title);
}

void UDFStudioHeaderBar::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  fitTitles();
}

// A window too narrow for every title (a small screen, or a large scale factor) would cut them
// all to a few letters ("Kay…"). Instead whole titles give way, one button after the other,
// until the row fits; those buttons show their symbol, and their tooltip and accessible name
// still say what they do.
void UDFStudioHeaderBar::fitTitles() {
  for (const auto &[button, title] : m_titles) {
    button->setText(title);
  }
  for (const auto &[button, title] : m_titles) {
    if (minimumRowWidth() <= width()) {
      break;
    }
    button->setText(QString());
  }
  // Export and Legal Tools have no tooltip of their own: without a title, it is the tooltip.
  for (VelkGlassLabelButton *menuButton : {m_export, m_legalTools}) {
    menuButton->setToolTip(menuButton->text().isEmpty() ? menuButton->accessibleName() : QString());
  }
}

// The width the row needs at least with the titles shown now. Layouts keep what they measured
// of their widgets until the event loop has passed on a change; each widget tells its layout
// at once here, so that they measure afresh.
int UDFStudioHeaderBar::minimumRowWidth() {
  for (QWidget *each : findChildren<QWidget *>()) {
    each->updateGeometry();
  }
  return layout()->minimumSize().width();
}

void UDFStudioHeaderBar::showInspector() {
  m_inspector->setButtonStyle(VelkGlassButtonStyle{m_viewModel.viewState().showInspector()});
}

void UDFStudioHeaderBar::applyLanguage() {
  const VelkLanguage language = m_viewModel.language();
  const auto label = [this](VelkGlassLabelButton *button, const QString &en, const QString &tr) {
    setTitle(button, m_viewModel.t(en, tr));
  };
  label(m_open, QStringLiteral("Open"), QStringLiteral("Aç"));
  label(m_new, QStringLiteral("New"), QStringLiteral("Yeni"));
  label(m_caseFolder, QStringLiteral("Case Folder"), QStringLiteral("Dava Klasörü"));
  label(m_save, QStringLiteral("Save"), QStringLiteral("Kaydet"));
  label(m_legalTools, QStringLiteral("Legal Tools"), QStringLiteral("Hukuk Araçları"));
  const std::pair<VelkGlassLabelButton *, ID> tips[] = {
      {m_open, ID::openDocument}, {m_new, ID::newBlankDocument},      {m_caseFolder, ID::caseFolder}, {m_save, ID::save},
      {m_print, ID::print},       {m_inspector, ID::toggleInspector}, {m_settings, ID::settings}};
  for (const auto &[button, id] : tips) {
    button->setToolTip(command(id).toolTip(language));
  }
  // The buttons that never have a title are named by their command.
  for (const auto &[button, id] :
       {std::pair{m_print, ID::print}, {m_inspector, ID::toggleInspector}, {m_settings, ID::settings}}) {
    button->setAccessibleName(command(id).title(language));
  }
  m_subtitle->setText(m_viewModel.t(QStringLiteral("Native UYAP UDF Editor · E-Signature Verifier · PDF & DOCX"),
                                    QStringLiteral("Native UYAP UDF Editörü · E-İmza Doğrulama · PDF & DOCX")));
  m_subtitle->setToolTip(m_subtitle->text());
  placeVersionBadge();
  fillExportMenu();
  fillLegalToolsMenu();
  showExporting();
}
