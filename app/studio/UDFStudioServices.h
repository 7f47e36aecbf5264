// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

class UDFStudioActivity;
class UDFStudioDocuments;
class UDFStudioPanels;
class UDFStudioTexts;
class UDFStudioToast;

// What the services the studio view model owns (the structural edits, exporting and printing,
// the legal sheets' operations) share of the studio: the open documents and the pull of the page
// into them, the texts, the toast, the activity strip and the window's panels. They are handed
// this in place of the view model, which owns them all and outlives the services.
struct UDFStudioServices {
  UDFStudioDocuments &documents;
  const UDFStudioTexts &texts;
  UDFStudioToast &toast;
  UDFStudioActivity &activity;
  UDFStudioPanels &panels;
};
