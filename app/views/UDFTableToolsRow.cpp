// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFTableToolsRow.h"

#include "app/editor/UDFEditorCommand.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/views/UDFPopupMenus.h"
#include "app/views/UDFSymbolView.h"
#include "app/views/UDFToolbarPillButton.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;
using Kind = UDFEditorCommand::Kind;

constexpr qreal kGroundOpacity = 0.1;
constexpr int kTitleSymbolSide = 13;

VelkGlassButton *commandButton(UDFStudioViewModel &model, const UDFEditorCommand &command, QWidget *parent) {
  auto *button = new VelkGlassButton(QString(), VelkGlassButtonStyle{false}, parent);
  button->setFocusPolicy(Qt::NoFocus);
  QObject::connect(button, &QAbstractButton::clicked, parent, [&model, command] { model.executeEditorCommand(command); });
  return button;
}

UDFToolbarPillButton::Look shadingLook() {
  UDFToolbarPillButton::Look look;
  look.font = VelkGlassShapes::designFont(TypeSize::control, QFont::Medium);
  look.padding = QMarginsF(Spacing::small, Spacing::compact, Spacing::small, Spacing::compact);
  look.cornerRadius = VelkGlassTokens::Radius::picker;
  look.gap = Spacing::xxSmall;
  look.chevron = true;
  return look;
}

}

const std::vector<UDFTableToolsRow::Shading> &UDFTableToolsRow::shadings() {
  static const std::vector<Shading> table = {
      {QStringLiteral("Clear"), QStringLiteral("Dolgusuz"), QString()},
      {QStringLiteral("Header Gray"), QStringLiteral("Başlık Grisi"), QStringLiteral("#EEF2F8")},
      {QStringLiteral("Soft Blue"), QStringLiteral("Açık Mavi"), QStringLiteral("#DBEAFE")},
      {QStringLiteral("Soft Yellow"), QStringLiteral("Açık Sarı"), QStringLiteral("#FEF9C3")},
  };
  return table;
}

UDFTableToolsRow::UDFTableToolsRow(UDFStudioViewModel &viewModel, const QColor &accent, QWidget *parent)
    : UDFTintedBand(accent, kGroundOpacity, parent), m_viewModel(viewModel),
      m_symbol(new UDFSymbolView(QStringLiteral("tablecells.fill"), accent, kTitleSymbolSide, this)), m_title(new QLabel(this)),
      m_addRowBelow(commandButton(viewModel, UDFEditorCommand::tableAddRow(true), this)),
      m_addRowAbove(commandButton(viewModel, UDFEditorCommand::tableAddRow(false), this)),
      m_addColumn(commandButton(viewModel, UDFEditorCommand::tableAddColumn(true), this)),
      m_borders(commandButton(viewModel, UDFEditorCommand::plain(Kind::tableToggleBorders), this)),
      m_shading(new UDFToolbarPillButton(shadingLook(), this)), m_shadingMenu(new QMenu(this)),
      m_deleteRow(commandButton(viewModel, UDFEditorCommand::plain(Kind::tableDeleteRow), this)),
      m_deleteColumn(commandButton(viewModel, UDFEditorCommand::plain(Kind::tableDeleteColumn), this)),
      m_deleteTable(commandButton(viewModel, UDFEditorCommand::plain(Kind::tableDelete), this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_title->setTextFormat(Qt::PlainText);
  m_title->setFont(VelkGlassShapes::designFont(TypeSize::small, QFont::DemiBold));
  QPalette palette = m_title->palette();
  palette.setColor(QPalette::WindowText, accent);
  m_title->setPalette(palette);
  for (const Shading &shading : shadings()) {
    QAction *action = m_shadingMenu->addAction(shading.en);
    const UDFEditorCommand fill = UDFEditorCommand::tableCellFill(shading.color);
    connect(action, &QAction::triggered, this, [this, fill] { m_viewModel.executeEditorCommand(fill); });
  }
  UDFPopupMenus::attach(m_shading, m_shadingMenu);

  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(Spacing::xLarge, Spacing::xSmall, Spacing::xLarge, Spacing::xSmall);
  row->setSpacing(Spacing::small);
  auto *label = new QHBoxLayout;
  label->setSpacing(Spacing::xxSmall);
  label->addWidget(m_symbol, 0, Qt::AlignVCenter);
  label->addWidget(m_title, 0, Qt::AlignVCenter);
  row->addLayout(label);
  for (QWidget *item :
       {static_cast<QWidget *>(m_addRowBelow), static_cast<QWidget *>(m_addRowAbove), static_cast<QWidget *>(m_addColumn),
        static_cast<QWidget *>(m_borders), static_cast<QWidget *>(m_shading)}) {
    row->addWidget(item, 0, Qt::AlignVCenter);
  }
  row->addStretch(1);
  for (QWidget *item : {m_deleteRow, m_deleteColumn, m_deleteTable}) {
    row->addWidget(item, 0, Qt::AlignVCenter);
  }
  connect(&viewModel.texts(), &UDFStudioTexts::languageChanged, this, &UDFTableToolsRow::applyLanguage);
  applyLanguage();
}

void UDFTableToolsRow::applyLanguage() {
  const auto t = [this](const char16_t *en, const char16_t *tr) {
    return m_viewModel.t(QString::fromUtf16(en), QString::fromUtf16(tr));
  };
  m_title->setText(t(u"Table Tools", u"Tablo Araçları"));
  m_addRowBelow->setText(t(u"+ Row Below", u"+ Satır (Alt)"));
  m_addRowAbove->setText(t(u"+ Row Above", u"+ Satır (Üst)"));
  m_addColumn->setText(t(u"+ Column", u"+ Sütun"));
  m_borders->setText(t(u"Borders", u"Kenarlık"));
  m_shading->setText(t(u"Cell Shading", u"Hücre Dolgusu"));
  m_deleteRow->setText(t(u"Del Row", u"Satır Sil"));
  m_deleteColumn->setText(t(u"Del Col", u"Sütun Sil"));
  m_deleteTable->setText(t(u"Delete Table", u"Tabloyu Sil"));
  const QList<QAction *> actions = m_shadingMenu->actions();
  for (qsizetype i = 0; i < actions.size(); ++i) {
    const Shading &shading = shadings()[static_cast<size_t>(i)];
    actions[i]->setText(m_viewModel.t(shading.en, shading.tr));
  }
  for (QWidget *button : findChildren<VelkGlassButton *>()) {
    button->updateGeometry();
  }
}
