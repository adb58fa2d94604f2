/*
 * Times the whole path of one report, repeated several times in the same process. Each repetition
 * builds the rows, opens the preview window and paints it, composes the document and writes the
 * PDF to a memory buffer. It then hands memory back and resets the rows. Each stage's time goes
 * into its own list, which Faixa prints as a median and range, followed by the process's memory
 * peak. MedePosicaoInteira fills a RelatorioInteiro with the stock-position steps.
 * MedeEmProcessoProprio reruns this executable with --relatorio NOME and relays its output, so
 * each report is measured in a fresh process.
 */
#include "Relatorios.h"

#include "db/Conversao.h"
#include "db/Dataset.h"
#include "db/Erros.h"
#include "db/Registros.h"
#include "memtable/TabelaMemoria.h"
#include "report/layout/Composicao.h"
#include "report/preview/VisualizarImpressao.h"
#include "report/render/Pintura.h"
#include "reports/PosicaoEstoque.h"
#include "reports/UnitRapQui.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

namespace bench {

namespace {

// A single stream on stdout, shared by every function here; callers flush it so the text shows up
// while a long run is still going.
QTextStream& saida()
{
    static QTextStream s(stdout);
    return s;
}

QString numero(double x)
{
    // The number of decimals shrinks as the value grows: 3.456 gives "3.46", 45.67 gives "45.7",
    // and 123.4 gives "123".
    return QString::number(x, 'f', x < 10 ? 2 : x < 100 ? 1 : 0);
}

// Pico da memória residente deste processo (VmHWM), em MB.
double picoMemoria()
{
    // Linux only. It returns 0 when the file cannot be opened or has no VmHWM line, and 204800 kB
    // becomes 200 MB.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("VmHWM:\\s*(\\d+) kB")).match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() / 1024 : 0;
}

double milissegundos(const QElapsedTimer& relogio)
{
    // Uses nanoseconds so results below one millisecond keep their fractional part.
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

QString NomePosicaoInteira()
{
    return QStringLiteral("Posição do estoque");
}

// The list is taken by value, so sorting does not reorder the caller's list. With an even count,
// the two middle values are averaged: {4,1,3,2} sorts to 1,2,3,4 and gives (2+3)/2 = 2.5.
double Mediana(QList<double> t)
{
    if (t.isEmpty())
        return 0;
    std::sort(t.begin(), t.end());
    return t.size() % 2 ? t.at(t.size() / 2) : (t.at(t.size() / 2 - 1) + t.at(t.size() / 2)) / 2;
}

QString Faixa(const QList<double>& valores, const QString& unidade)
{
    if (valores.isEmpty())
        return QStringLiteral("-");
    const auto [menor, maior] = std::minmax_element(valores.begin(), valores.end());
    // A single value has no range to show, so only that value and the unit are printed.
    if (valores.size() == 1)
        return numero(valores.first()) + unidade;
    return numero(Mediana(valores)) + unidade + QStringLiteral(" (") + numero(*menor) + QStringLiteral("–") +
           numero(*maior) + QLatin1Char(')');
}

void MedeRelatorioInteiro(const QSqlDatabase& banco, const RelatorioInteiro& r, int repeticoes,
                          const QString& arquivoPdf)
{
    // The products are opened once, outside the loop; each repetition's row step reopens them
    // itself. aoAbrir defaults to empty and is called only when it was set.
    db::Dataset qProd(banco);
    PreparaProdutos(qProd);
    qProd.abre(); // como o lançador, ao abrir; o relatório relê
    if (r.aoAbrir)
        r.aoAbrir(qProd);
    int paginas = 0;
    QList<double> tLinhas, previa, composicao, pdf, inteiro, compoePdf, porSegundo, compoePdfPorSegundo;
    double picoPrimeira = 0;
    for (int i = 0; i < repeticoes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        db::TabelaMemoria* montadas = r.linhas(banco, qProd);
        const double linhas = milissegundos(relogio);
        tLinhas.append(linhas);
        // A prévia como o lançador a abre: da definição à primeira página pintada na janela.
        relogio.restart();
        // Building the definition is counted as part of the preview time, because the timer was
        // restarted just before it.
        const relatorio::Definicao def = r.definicao();
        {
            // The preview window lives only in this block, so it is destroyed before composition
            // starts and its memory does not overlap the composed document.
            relatorio::VisualizarImpressao v(def);
            v.show();
            v.repaint();
            previa.append(milissegundos(relogio));
        }
        {
            relogio.restart();
            const relatorio::Documento doc = relatorio::Compoe(def);
            composicao.append(milissegundos(relogio));
            relogio.restart();
            // Writing the PDF into a memory buffer keeps disk speed out of the PDF time. The file
            // for the last repetition is written after the timer has already been read.
            QBuffer b;
            b.open(QIODevice::WriteOnly);
            relatorio::GravaPdf(doc, &b);
            pdf.append(milissegundos(relogio));
            paginas = doc.contagem();
            if (!arquivoPdf.isEmpty() && i == repeticoes - 1) {
                QFile arquivo(arquivoPdf);
                if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(b.data()) != b.size())
                    throw db::Erro(QStringLiteral("Não foi possível gravar ") + arquivoPdf);
            }
        }
        // O documento se foi, como quando a prévia fecha (relatorio::Visualiza): a memória solta dele volta; e as
        // linhas saem, como o formulário as solta depois da prévia.
        db::DevolveMemoriaSoltaAoSistema();
        montadas->recomeca();
        compoePdf.append(composicao.last() + pdf.last());
        inteiro.append(linhas + compoePdf.last());
        // Pages per second is pages / (ms / 1000): 1000 pages in 2500 ms gives 400 pages/s.
        porSegundo.append(paginas / (inteiro.last() / 1000));
        compoePdfPorSegundo.append(paginas / (compoePdf.last() / 1000));
        // VmHWM is a high-water mark. The value read after the first repetition shows the cost of
        // one run, and the value read after the loop covers every repetition.
        if (i == 0)
            picoPrimeira = picoMemoria();
    }
    // As metas são as da posição do estoque (mil páginas); num relatório de poucas páginas o custo fixo do PDF
    // (as fontes embutidas) pesa mais que as páginas.
    const bool metas = r.nome == NomePosicaoInteira();
    const auto meta = [&](const char* texto) {
        return metas ? QStringLiteral("  meta ") + QString::fromUtf8(texto) : QString();
    };
    const QString ms = QStringLiteral(" ms"), ps = QStringLiteral(" páginas/s");
    QTextStream& s = saida();
    s << "  " << r.nome << ", relatório inteiro (" << paginas << (paginas == 1 ? " página, " : " páginas, ")
      << repeticoes << " vezes, num processo só dele):\n"
      << "    linhas: " << Faixa(tLinhas, ms) << "\n"
      << "    linhas, composição e PDF: " << Faixa(inteiro, ms) << ", " << Faixa(porSegundo, ps)
      << meta("≥ 400 páginas/s") << "\n"
      << "    composição e PDF: " << Faixa(compoePdf, ms) << ", " << Faixa(compoePdfPorSegundo, ps) << " (composição "
      << Faixa(composicao, ms) << ", PDF " << Faixa(pdf, ms) << ")" << meta("≥ 800 páginas/s") << "\n"
      << "    primeira página na prévia, depois das linhas: " << Faixa(previa, ms) << meta("≤ 300 ms") << "\n"
      << "    pico de memória do processo: " << numero(picoPrimeira) << " MB na primeira vez, " << numero(picoMemoria())
      << " MB depois de " << repeticoes << meta("< 200 MB") << "\n";
    s.flush();
}

void MedePosicaoInteira(const QSqlDatabase& banco, int repeticoes, const QString& arquivoPdf)
{
    // rela, produtos, tipos and empresa live in this frame, and the lambdas capture them by
    // reference. They stay valid because MedeRelatorioInteiro returns before this function does.
    db::TabelaMemoria rela;
    DeclaraRela(rela);
    ProdutosPosicao produtos;
    db::Dataset tipos(banco), empresa(banco);
    tipos.defineTabela(QStringLiteral("TIPOS"));
    tipos.abre();
    empresa.defineTabela(QStringLiteral("EMPRESA"), QString());
    empresa.abre();
    MedeRelatorioInteiro(banco,
                         {NomePosicaoInteira(),
                          [&](const QSqlDatabase& conexao, db::Dataset& qProd) {
                              // Each repetition reopens the products and rebuilds rela into the
                              // same table, so the row time includes the re-read.
                              qProd.reabre();
                              MontaPosicao(rela, qProd, QStringLiteral("000000"), ValorUsado::Venda,
                                           FiltroEstoque::Todos, {}, conexao, &produtos);
                              return &rela;
                          },
                          [&] {
                              // The definition comes from the form's QuickRep1 once the date and
                              // value labels are set, and the form is built over the rela just
                              // filled.
                              TFormRapQui rap(rela, tipos, lancador::DadosEmpresa::De(empresa));
                              rap.QuickRep1.defineTexto(TFormRapQui::QRLabelData, db::TextoData(db::Hoje()));
                              rap.QuickRep1.defineTexto(TFormRapQui::QRLabelValor, QStringLiteral("VENDA"));
                              return rap.QuickRep1;
                          },
                          [&](db::Dataset& qProd) { GuardaProdutos(produtos, qProd, rela); }},
                         repeticoes, arquivoPdf);
}

void MedeEmProcessoProprio(const QStringList& argumentos, const QString& nome)
{
    QProcess p;
    // The child's stderr goes straight to this process's stderr, while its stdout is captured here
    // and relayed.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), argumentos + QStringList{QStringLiteral("--relatorio"), nome});
    // The child gets 30 seconds to start; if it does not start in time, db::Erro is thrown.
    if (!p.waitForStarted(30000))
        throw db::Erro(QStringLiteral("A medida de ") + nome + QStringLiteral(" não começou"));
    // O que ele escreve, à medida que escreve: um relatório grande leva minutos.
    const auto repassa = [&] {
        while (p.canReadLine())
            saida() << QString::fromUtf8(p.readLine());
        saida().flush();
    };
    // Each pass waits at most one second for data, then relays only complete lines, so a partial
    // line waits for the next pass.
    while (p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(1000);
        repassa();
    }
    // After the child exits, the remaining complete lines are relayed first, then any last text
    // without a newline.
    repassa();
    saida() << QString::fromUtf8(p.readAllStandardOutput());
    saida().flush();
    // A crash or a nonzero exit code is reported as db::Erro.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw db::Erro(QStringLiteral("A medida de ") + nome + QStringLiteral(" falhou"));
}

} // namespace bench
