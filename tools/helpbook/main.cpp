// Build-time tool: turns the help guide's HTML into the PDF that Help > Orvela Help opens.
// Usage: orvela_helpbook <guide.html> <Help.pdf>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv)
{
    // Fonts and text layout need a GUI application object, so one is made even though no window is
    // ever shown.
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    // Exactly two arguments are accepted; a wrong count exits with 2, apart from the 1 used for
    // read and write failures.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: orvela_helpbook <guide.html> <Help.pdf>\n");
        return 2;
    }
    QFile html(args.at(1));
    if (!html.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "orvela_helpbook: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 11));
    // The bytes are decoded as UTF-8 whatever charset the HTML itself declares.
    document.setHtml(QString::fromUtf8(html.readAll()));

    // QSaveFile writes to a temporary file and replaces the destination only on commit, so a
    // failed run leaves any earlier PDF untouched.
    QSaveFile out(args.at(2));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "orvela_helpbook: cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    {
        // The writer lives in its own block so it is destroyed, and done with the file, before
        // commit.
        QPdfWriter pdf(&out);
        pdf.setTitle(QStringLiteral("Orvela Help"));
        pdf.setCreator(QStringLiteral("Orvela"));
        // A4 portrait with 20 mm on every side; the document is paginated to fit inside these
        // margins.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                      QPageLayout::Millimeter));
        document.print(&pdf);
    }
    if (!out.commit()) {
        std::fprintf(stderr, "orvela_helpbook: cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
