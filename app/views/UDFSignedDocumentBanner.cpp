// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFSignedDocumentBanner.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFSignatureBannerLook.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/studio/UDFStudioViewState.h"
#include "app/views/UDFElidedLabel.h"
#include "app/views/UDFSymbolView.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

constexpr qreal kBannerOpacity = 0.14;
constexpr int kBannerSymbolSide = 14;

QColor toneColor(UDFSignatureBannerLook::Tone tone) {
  switch (tone) {
  case UDFSignatureBannerLook::Tone::success:
    return VelkGlassTokens::success();
  case UDFSignatureBannerLook::Tone::danger:
    return VelkGlassTokens::danger();
  case UDFSignatureBannerLook::Tone::warning:
    break;
  }
  return VelkGlassTokens::warning();
}

}

UDFSignedDocumentBanner::UDFSignedDocumentBanner(UDFStudioViewModel &viewModel, QWidget *parent)
    : QWidget(parent), m_viewModel(viewModel), m_tone(VelkGlassTokens::warning()),
      m_symbol(new UDFSymbolView(QStringLiteral("questionmark.diamond.fill"), m_tone, kBannerSymbolSide, this)),
      m_message(new UDFElidedLabel(Qt::ElideRight, VelkGlassShapes::designFont(TypeSize::callout, QFont::Medium),
                                   VelkGlassTokens::textPrimary(), this)),
      m_signer(new UDFElidedLabel(Qt::ElideRight, VelkGlassShapes::designFont(TypeSize::body, QFont::DemiBold), m_tone, this)) {
  auto *inspect = new VelkGlassButton(QString(), VelkGlassButtonStyle{false}, this);
  inspect->setFocusPolicy(Qt::NoFocus);
  m_inspect = inspect;
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(Spacing::xLarge, Spacing::snug, Spacing::xLarge, Spacing::snug);
  row->setSpacing(Spacing::medium);
  row->addWidget(m_symbol, 0, Qt::AlignVCenter);
  // Message and name sit together and are cut when the row runs short; the button stays whole.
  row->addWidget(m_message);
  row->addWidget(m_signer);
  row->addStretch(1);
  row->addWidget(m_inspect, 0, Qt::AlignVCenter);

  // The inspector opens on the signature; nothing goes to the page and nothing is checked again.
  connect(m_inspect, &QAbstractButton::clicked, this, [this] {
    m_viewModel.viewState().setShowInspector(true);
    m_viewModel.viewState().setSelectedInspectorTab(UDFInspectorTab::signature);
  });
  connect(&viewModel, &UDFStudioViewModel::activeTabChanged, this, &UDFSignedDocumentBanner::followActiveTab);
  connect(&viewModel.texts(), &UDFStudioTexts::languageChanged, this, &UDFSignedDocumentBanner::refresh);
  followActiveTab();
}

bool UDFSignedDocumentBanner::applies() const { return m_applies; }

void UDFSignedDocumentBanner::followActiveTab() {
  if (m_tab != nullptr) {
    disconnect(m_tab, nullptr, this, nullptr);
  }
  m_tab = m_viewModel.activeTab();
  if (m_tab != nullptr) {
    connect(m_tab, &UDFDocumentTab::documentChanged, this, &UDFSignedDocumentBanner::refresh);
    connect(m_tab, &UDFDocumentTab::signatureChanged, this, &UDFSignedDocumentBanner::refresh);
    connect(m_tab, &UDFDocumentTab::dirtyChanged, this, &UDFSignedDocumentBanner::refresh);
  }
  refresh();
}

void UDFSignedDocumentBanner::refresh() {
  const bool applies = m_tab != nullptr && m_tab->document().isSigned();
  if (applies) {
    const UDFSignatureBannerLook look = UDFSignatureBannerLook::forReport(m_tab->signatureReport(), m_tab->isDirty(),
                                                                          m_viewModel.language());
    m_tone = toneColor(look.tone);
    m_symbol->setSymbol(look.symbol, m_tone);
    m_message->setText(look.message);
    m_message->setToolTip(look.message);
    m_signer->setColor(m_tone);
    m_signer->setText(look.signerName.isEmpty() ? QString() : QStringLiteral("· ") + look.signerName);
    m_signer->setVisible(!look.signerName.isEmpty());
    update();
  }
  m_inspect->setText(m_viewModel.t(QStringLiteral("Inspect Signature"), QStringLiteral("İmzayı İncele")));
  m_inspect->updateGeometry();
  if (applies != m_applies) {
    m_applies = applies;
    Q_EMIT appliesChanged();
  }
}

void UDFSignedDocumentBanner::paintEvent(QPaintEvent *) {
  QColor fill = m_tone;
  fill.setAlphaF(kBannerOpacity);
  QPainter painter(this);
  painter.fillRect(rect(), fill);
}
