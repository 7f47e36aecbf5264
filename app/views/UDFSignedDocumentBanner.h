// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class UDFDocumentTab;
class UDFElidedLabel;
class UDFStudioViewModel;
class UDFSymbolView;

// The band over the page of a signed document: what the signature check found, the first
// signer, and a button that opens the inspector on the signature. It shows only while the
// shown document carries signature bytes, and follows that tab's signature.
class UDFSignedDocumentBanner final : public QWidget {
  Q_OBJECT
public:
  explicit UDFSignedDocumentBanner(UDFStudioViewModel &viewModel, QWidget *parent = nullptr);

  // Whether the shown document is signed, so that the banner (and its line) belong on screen.
  bool applies() const;
  const UDFSymbolView *symbol() const { return m_symbol; }
  const UDFElidedLabel *message() const { return m_message; }
  const UDFElidedLabel *signer() const { return m_signer; }
  QAbstractButton *inspectButton() const { return m_inspect; }

Q_SIGNALS:
  // The banner came or went.
  void appliesChanged();

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void followActiveTab();
  void refresh();

  UDFStudioViewModel &m_viewModel;
  QPointer<UDFDocumentTab> m_tab;
  QColor m_tone;
  bool m_applies = false;
  UDFSymbolView *m_symbol;
  UDFElidedLabel *m_message;
  UDFElidedLabel *m_signer;
  QAbstractButton *m_inspect;
};
