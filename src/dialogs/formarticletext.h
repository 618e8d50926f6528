#pragma once

#include <QDialog>

#include <memory>

class TTextArticle;

namespace Ui {
class TFormArticleText;
}

// A text row of the article list: an optional heading and a text that may
// hold HTML. Created for each use; it checks nothing.
class TFormArticleText : public QDialog
{
    Q_OBJECT

public:
    // The row stays the caller's and must outlive the dialog.
    explicit TFormArticleText(TTextArticle& row, QWidget* parent = nullptr);
    ~TFormArticleText() override;

    void LoadFromObject();
    // The heading, and the memo's lines joined by CR LF.
    void SaveToObject();

private:
    std::unique_ptr<Ui::TFormArticleText> ui;
    TTextArticle& m_row;
};
