// Medidas dos caminhos que pesam num banco grande: para cada um, o tempo do programa, o piso medido na mesma
// rodada (o mínimo que o banco precisa para o mesmo trabalho) e a razão entre os dois. Trabalha numa cópia do
// banco (lança saídas e recalcula a seletividade dos índices): o banco dado fica como estava.
#include "Comum.h"
#include "Relatorios.h"

#include "data/Estoque.h"
#include "data/UnitTabela.h"
#include "db/Conversao.h"
#include "db/Dataset.h"
#include "db/Transacao.h"
#include "memtable/TabelaMemoria.h"
#include "movements/Lancamento.h"
#include "registers/UnitLcProd.h"
#include "reports/Balancetes.h"
#include "reports/PosicaoEstoque.h"
#include "reports/UnitBal.h"
#include "reports/UnitBalCenQui.h"
#include "reports/UnitBalCliQui.h"
#include "reports/UnitBalFor.h"
#include "reports/UnitFicQui.h"
#include "reports/UnitRapQui.h"
#include "session/Esquema.h"
#include "session/Estatisticas.h"
#include "shell/Instalacao.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

QTextStream saida(stdout);
int g_repeticoes = 15;
QString g_arquivoPdf; // --pdf ARQUIVO: o último PDF medido, para conferir
QString g_relatorio;  // --relatorio NOME: só o relatório inteiro NOME, neste processo
int g_repeticoesRelatorio = bench::kRepeticoesRelatorio;
QStringList g_argumentosRelatorio; // o banco e o servidor, para o processo de cada relatório inteiro

// Mediana das repetições, em milissegundos.
double mediana(QList<double> t)
{
    if (t.isEmpty())
        return 0;
    std::sort(t.begin(), t.end());
    return t.size() % 2 ? t.at(t.size() / 2) : (t.at(t.size() / 2 - 1) + t.at(t.size() / 2)) / 2;
}

double mede(const std::function<void(int)>& trabalho, int repeticoes = g_repeticoes)
{
    QList<double> tempos;
    for (int i = 0; i < repeticoes; ++i) {
        QElapsedTimer r;
        r.start();
        trabalho(i);
        tempos.append(r.nsecsElapsed() / 1e6);
    }
    return mediana(tempos);
}

// Programa e piso alternados, repetição a repetição: os dois veem o disco e a máquina nas mesmas condições.
std::pair<double, double> medePar(const std::function<void(int)>& programa, const std::function<void(int)>& piso,
                                  int repeticoes = g_repeticoes)
{
    QList<double> a, b;
    for (int i = 0; i < repeticoes; ++i) {
        a.append(mede([&](int) { programa(i); }, 1));
        b.append(mede([&](int) { piso(i); }, 1));
    }
    return {mediana(a), mediana(b)};
}

QString ms(double x)
{
    return QString::number(x, 'f', x < 10 ? 2 : 1) + QStringLiteral(" ms");
}

void cabecalho()
{
    saida << QStringLiteral("%1 %2 %3 %4  %5\n")
                 .arg(QStringLiteral("caminho"), -52)
                 .arg(QStringLiteral("programa"), 11)
                 .arg(QStringLiteral("piso"), 11)
                 .arg(QStringLiteral("razão"), 7)
                 .arg(QStringLiteral("meta"));
}

void linha(const QString& caminho, double programa, double piso, const QString& meta)
{
    const QString razao = piso > 0 ? QString::number(programa / piso, 'f', 2) + QStringLiteral("×") : QString();
    saida << QStringLiteral("%1 %2 %3 %4  %5\n")
                 .arg(caminho, -52)
                 .arg(ms(programa), 11)
                 .arg(piso > 0 ? ms(piso) : QStringLiteral("-"), 11)
                 .arg(razao, 7)
                 .arg(meta);
    saida.flush();
}

QString planoDoSaldo(const QSqlDatabase& banco)
{
    return PlanoDaConsulta(banco, SqlSaldoAte()).simplified();
}

// Produtos com saldo para as saídas medidas, espalhados pelo catálogo.
QStringList produtosComSaldo(const QSqlDatabase& banco, int quantos)
{
    QStringList codigos;
    const int total = db::ValorUnico(banco, QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).toInt();
    const int passo = std::max(1, total / (quantos * 3));
    QSqlQuery q = db::Executa(banco, QStringLiteral("SELECT CODIGO FROM PRODUTOS ORDER BY CODIGO"));
    QStringList todos;
    while (q.next())
        todos.append(q.value(0).toString());
    for (int i = 0; i < todos.size() && codigos.size() < quantos; i += passo)
        if (SaldoProduto(todos.at(i), banco) >= 1)
            codigos.append(todos.at(i));
    return codigos;
}

void saidas(const QSqlDatabase& banco, const QString& quando)
{
    const QStringList codigos = produtosComSaldo(banco, g_repeticoes * 4);
    if (codigos.isEmpty()) {
        saida << "sem produto com saldo para as saídas\n";
        return;
    }
    int recusadas = 0;
    const auto [programa, piso] = medePar(
        [&](int i) {
            lancamento::Movimento m;
            m.codigo = codigos.at(i % codigos.size());
            m.data = db::TextoData(db::Hoje());
            m.historico = QStringLiteral("SAIDA MEDIDA");
            m.tipo = QStringLiteral("0");
            m.quantidade = QStringLiteral("1");
            m.custo = QStringLiteral("1");
            m.saldoMostrado = QStringLiteral("100");
            m.nomeProduto = QStringLiteral("MEDIDA");
            m.usuario = QStringLiteral("MEDIDAS");
            if (lancamento::Lanca(m, banco).situacao != lancamento::Situacao::Lancado)
                ++recusadas;
        },
        [&](int i) {
            db::Transacao t(banco);
            db::Executa(banco,
                        QStringLiteral("INSERT INTO ESTFIC (ID, CODIGO, DATA, SAIDA, SDATA) "
                                       "VALUES (GEN_ID(ESTFIC, 1), ?, ?, 1, '0')"),
                        {codigos.at((i + 1) % codigos.size()), db::Hoje()});
            db::Executa(banco, QStringLiteral("UPDATE PRODUTOS SET CUSTO = CUSTO WHERE CODIGO = ?"),
                        {codigos.at((i + 1) % codigos.size())});
            t.confirma();
        },
        g_repeticoes * 2);
    linha(QStringLiteral("Saída com teste de estoque (") + quando + QLatin1Char(')'), programa, piso,
          QStringLiteral("≤ 3×"));
    if (recusadas)
        saida << "  (" << recusadas << " saídas recusadas)\n";
    saida << "  plano do saldo: " << planoDoSaldo(banco) << "\n";
}

// O saldo como era escrito antes (o período pelo índice de datas, quando o otimizador quer): só referência.
void saldoAntigo(const QSqlDatabase& banco)
{
    const QStringList codigos = produtosComSaldo(banco, 5);
    const QString sql = QStringLiteral("SELECT COALESCE(SUM(ENTRADA), 0) - COALESCE(SUM(SAIDA), 0) FROM ESTFIC "
                                       "WHERE CODIGO = ? AND DATA BETWEEN ? AND ?");
    const double antigo = mede(
        [&](int i) {
            db::ValorUnico(banco, sql, {codigos.value(i % codigos.size()), InicioSaldo(), db::Hoje()});
        },
        5);
    const double atual = mede([&](int i) { SaldoAte(codigos.value(i % codigos.size()), db::Hoje(), banco); }, 5);
    linha(QStringLiteral("  referência: saldo da saída escrito como antes"), antigo, atual, QStringLiteral("-"));
    saida << "  plano de antes: " << PlanoDaConsulta(banco, sql).simplified() << "\n";
}

// Tempo que o isql-fb mede para a instrução (SET STATS), com as linhas lidas e escritas.
double tempoIsql(const QString& caminho, const QString& sql)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), instalacao::Configuracao(QStringLiteral("usuario_banco")));
    env.insert(QStringLiteral("ISC_PASSWORD"), instalacao::Configuracao(QStringLiteral("senha_banco")));
    p.setProcessEnvironment(env);
    p.start(bench::Ferramenta(QStringLiteral("isql-fb")), {QStringLiteral("-q"), caminho});
    if (!p.waitForStarted(10000))
        throw db::Erro(QStringLiteral("isql-fb não iniciou"));
    p.write((QStringLiteral("SET STATS ON;\n") + sql + QStringLiteral(";\nQUIT;\n")).toUtf8());
    p.closeWriteChannel();
    QByteArray tudo;
    while (!p.waitForFinished(50))
        tudo += p.readAllStandardOutput();
    tudo += p.readAllStandardOutput();
    // Várias instruções: a soma dos tempos de cada uma.
    const QRegularExpression re(QStringLiteral("Elapsed time\\s*=\\s*([0-9.]+)"));
    double total = 0;
    bool achou = false;
    for (auto it = re.globalMatch(QString::fromUtf8(tudo)); it.hasNext();) {
        total += it.next().captured(1).toDouble() * 1000;
        achou = true;
    }
    if (!achou)
        throw db::Erro(QStringLiteral("isql-fb sem tempo: ") + QString::fromUtf8(p.readAllStandardError()));
    return total;
}

// O relatório inteiro, num processo só dele; o banco embutido não pode estar aberto aqui enquanto isso.
void relatorioInteiro(const QString& nome, const std::function<void()>& fecha)
{
    saida.flush();
    fecha();
    bench::MedeEmProcessoProprio(g_argumentosRelatorio, nome);
}

// Programa e isql-fb alternados; o banco embutido fica com um processo só de cada vez, e cada lado começa com o
// cache do banco vazio (o do sistema de arquivos, o mesmo para os dois).
void posicao(const QString& caminho, const std::function<QSqlDatabase()>& abre, const std::function<void()>& fecha)
{
    const QString agrupada = QStringLiteral("Select codigo,sum(entrada) as tent, sum(saida) as tsai, max(Sdata)  "
                                            "from estfic  group by codigo,sdata order by codigo");
    db::TabelaMemoria rela;
    DeclaraRela(rela);
    int linhas = 0;
    QList<double> programa, pisos;
    for (int i = 0; i < std::max(3, g_repeticoes / 3); ++i) {
        {
            db::Dataset qProd(abre()), qFicha(abre());
            PreparaProdutos(qProd);
            qProd.abre(); // como o lançador, ao abrir; o relatório relê
            programa.append(mede(
                [&](int) {
                    qProd.reabre();
                    MontaPosicao(rela, qProd, qFicha, QStringLiteral("000000"), ValorUsado::Venda,
                                 FiltroEstoque::Todos);
                    linhas = rela.contagem();
                },
                1));
        }
        fecha();
        pisos.append(tempoIsql(caminho, agrupada));
    }
    linha(QStringLiteral("Posição do estoque (") + QString::number(linhas) + QStringLiteral(" linhas)"),
          mediana(programa), mediana(pisos), QStringLiteral("≤ 1,3×"));
    relatorioInteiro(bench::NomePosicaoInteira(), fecha);
}

// A instrução com os valores no texto, para o isql-fb (as datas como DATE 'aaaa-mm-dd').
QString comLiterais(const QString& sql, const QVariantList& valores)
{
    QString r;
    int k = 0;
    for (const QChar ch : sql) {
        if (ch != QLatin1Char('?') || k >= valores.size()) {
            r += ch;
            continue;
        }
        const QVariant& v = valores.at(k++);
        if (v.typeId() == QMetaType::QDate)
            r += QStringLiteral("DATE '") + v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
        else if (v.typeId() == QMetaType::QString)
            r += QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        else
            r += v.toString();
    }
    return r;
}

// O mês passado inteiro: o período típico dos balancetes.
std::pair<QDate, QDate> mesPassado()
{
    const QDate fim = db::Hoje().addDays(-db::Hoje().day());
    return {QDate(fim.year(), fim.month(), 1), fim};
}

// Um relatório de período: as linhas (o que o botão faz antes da prévia) contra as instruções que dão os mesmos
// números no isql-fb, alternados; depois o relatório inteiro (linhas, composição e PDF) em páginas por segundo.
struct Balancete
{
    QString nome;
    QString piso; // instruções com literais, separadas por ';'
    std::function<int(const QSqlDatabase&, db::Dataset& produtos)> linhas; // devolve quantas linhas
    std::function<relatorio::Definicao()> definicao;                       // sobre as linhas montadas
};

void balancete(const QString& caminho, const std::function<QSqlDatabase()>& abre, const std::function<void()>& fecha,
               const Balancete& b)
{
    if (!g_relatorio.isEmpty()) {
        // No processo só do relatório inteiro: só ele, sem as linhas contra o piso.
        if (b.nome == g_relatorio)
            bench::MedeRelatorioInteiro(
                abre(), {b.nome, [&](const QSqlDatabase& banco, db::Dataset& p) { b.linhas(banco, p); }, b.definicao},
                g_repeticoesRelatorio, g_arquivoPdf);
        return;
    }
    int linhas = 0;
    QList<double> programa, pisos;
    for (int i = 0; i < std::max(3, g_repeticoes / 3); ++i) {
        {
            QSqlDatabase banco = abre();
            db::Dataset qProd(banco);
            PreparaProdutos(qProd);
            qProd.abre(); // como o lançador, ao abrir; o relatório relê
            programa.append(mede([&](int) { linhas = b.linhas(banco, qProd); }, 1));
        }
        fecha();
        pisos.append(tempoIsql(caminho, b.piso));
    }
    linha(b.nome + QStringLiteral(" (") + QString::number(linhas) + QStringLiteral(" linhas)"), mediana(programa),
          mediana(pisos), QStringLiteral("≤ 1,3×"));
    relatorioInteiro(b.nome, fecha);
}

// Os planos em que os relatórios de período se apoiam.
void planosBalancetes(const QSqlDatabase& banco, const QString& quando)
{
    saida << "  planos dos balancetes (" << quando << "):\n";
    const QString sqls[] = {saldos::SqlMovimentoPeriodo(), saldos::SqlSaidasPeriodo(true), saldos::SqlLinhasCliente(),
                            saldos::SqlSaldoFicha({1, 1}), saldos::SqlLinhasFicha({})};
    for (const QString& sql : sqls)
        saida << "    " << PlanoDaConsulta(banco, sql).simplified() << "\n";
}

void balancetes(const QString& caminho, const std::function<QSqlDatabase()>& abre, const std::function<void()>& fecha)
{
    const auto [inicio, fim] = mesPassado();
    const QString movimento =
        comLiterais(saldos::SqlMovimentoPeriodo(), saldos::ParametrosMovimentoPeriodo(inicio, fim));

    db::TabelaMemoria rela;
    DeclaraBalancete(rela);
    balancete(caminho, abre, fecha,
              {QStringLiteral("Balancete mensal"), movimento,
               [&](const QSqlDatabase& banco, db::Dataset& p) {
                   NormalizaLote(banco);
                   p.reabre();
                   MontaBalancete(rela, p, inicio, fim, 0, ValorUsado::Custo, false);
                   return rela.contagem();
               },
               [&] { return TFormBal(rela, {}).QuickRep1; }});

    db::TabelaMemoria porFornecedor;
    DeclaraBalFornecedor(porFornecedor);
    balancete(caminho, abre, fecha,
              {QStringLiteral("Entradas e saídas por fornecedor"), movimento,
               [&](const QSqlDatabase& banco, db::Dataset& p) {
                   db::Dataset fornecedores(banco);
                   fornecedores.defineTabela(QStringLiteral("FORNECEDOR"));
                   fornecedores.abre();
                   p.reabre();
                   MontaBalFornecedor(porFornecedor, p, fornecedores, inicio, fim, 0);
                   return porFornecedor.contagem();
               },
               [&] { return TFormBalFor(porFornecedor, {}).QuickRep1; }});

    db::TabelaMemoria porCentro;
    DeclaraBalCentro(porCentro);
    db::TabelaMemoria tipos;
    tipos.campo(QStringLiteral("CODIGO"), db::Tipo::Inteiro).campo(QStringLiteral("NOME"), db::Tipo::Texto, 40);
    tipos.recria();
    balancete(caminho, abre, fecha,
              {QStringLiteral("Saídas por centro de custo (todos)"),
               comLiterais(saldos::SqlSaidasPeriodo(false), {inicio, fim}),
               [&](const QSqlDatabase& banco, db::Dataset&) {
                   MontaBalCentro(porCentro, inicio, fim, std::nullopt, ValorUsado::Custo, {}, banco);
                   return porCentro.contagem();
               },
               [&] { return TFormBalCenQui(porCentro, tipos, {}, QStringLiteral("000000")).QuickRep1; }});

    // O cliente e o produto de mais movimentos no período.
    QSqlDatabase banco = abre();
    const int cliente = db::ValorUnico(banco,
                                       QStringLiteral("SELECT FIRST 1 CLIENTE FROM ESTFIC WHERE DATA BETWEEN ? AND ? "
                                                      "AND CLIENTE > 0 GROUP BY CLIENTE ORDER BY COUNT(*) DESC"),
                                       {inicio, fim})
                            .toInt();
    const QString produto =
        db::ValorUnico(banco,
                       QStringLiteral("SELECT FIRST 1 CODIGO FROM ESTFIC WHERE DATA BETWEEN ? AND ? "
                                      "GROUP BY CODIGO ORDER BY COUNT(*) DESC"),
                       {inicio, fim})
            .toString();
    banco = {};
    db::TabelaMemoria porCliente;
    DeclaraBalCliente(porCliente);
    balancete(caminho, abre, fecha,
              {QStringLiteral("Saídas por cliente (") + QString::number(cliente) + QLatin1Char(')'),
               comLiterais(saldos::SqlLinhasCliente(), {cliente, inicio, fim}),
               [&](const QSqlDatabase& banco, db::Dataset&) {
                   MontaBalCliente(porCliente, inicio, fim, cliente, ValorUsado::Custo, banco);
                   return porCliente.contagem();
               },
               [&] { return TFormBalCliQui(porCliente, {}).QuickRep1; }});

    db::TabelaMemoria ficha;
    DeclaraFicha(ficha);
    double abertura = 0;
    balancete(caminho, abre, fecha,
              {QStringLiteral("Ficha de movimento (") + produto + QLatin1Char(')'),
               comLiterais(saldos::SqlSaldoFicha({}),
                           saldos::ParametrosFicha(produto, saldos::InicioFicha, inicio.addDays(-1), {})) +
                   QStringLiteral(";\n") +
                   comLiterais(saldos::SqlLinhasFicha({}), saldos::ParametrosFicha(produto, inicio, fim, {})),
               [&](const QSqlDatabase& banco, db::Dataset&) {
                   abertura = MontaFicha(ficha, produto, inicio, fim, {}, banco);
                   return ficha.contagem();
               },
               [&] { return TFormFicQui(ficha, {}, QStringLiteral("PRODUTO  : "), QString(), abertura).QuickRep1; }});
    fecha();
}

QStringList prefixos(const QString& nome)
{
    QStringList p;
    for (int i = 1; i <= nome.size(); ++i)
        p.append(nome.left(i));
    return p;
}

void buscas(const QSqlDatabase& banco)
{
    TTabela tabela;
    // O nome de um produto do meio do catálogo, digitado tecla a tecla.
    const int meio = std::max(1, db::ValorUnico(banco, QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).toInt() / 2);
    const QString nome =
        db::ValorUnico(banco, QStringLiteral("SELECT NOME FROM PRODUTOS ORDER BY CODIGO ROWS ? TO ?"), {meio, meio})
            .toString();
    const QStringList teclas = prefixos(nome);

    // Busca pelo nome: cada tecla refaz a consulta da tela (e a grade se pinta).
    double programa = 0, piso = 0;
    {
        TFormLcPro f;
        f.show();
        QCoreApplication::processEvents();
        programa = mede(
            [&](int i) {
                f.Edit1->setText(teclas.at(i % teclas.size()));
                QCoreApplication::processEvents();
            },
            std::max<int>(g_repeticoes, teclas.size()));
        f.done(QDialog::Accepted);
    }
    piso = mede(
        [&](int i) {
            QSqlQuery q = db::Executa(banco,
                                      QStringLiteral("SELECT FIRST 25 * FROM PRODUTOS WHERE NOME LIKE "
                                                     "CAST(? AS VARCHAR(64))"),
                                      {QLatin1Char('%') + teclas.at(i % teclas.size()) + QLatin1Char('%')});
            while (q.next())
                for (int c = 0; c < q.record().count(); ++c)
                    q.value(c);
        },
        std::max<int>(g_repeticoes, teclas.size()));
    linha(QStringLiteral("Busca pelo nome, por tecla"), programa, piso, QStringLiteral("≤ 30 ms"));

    // Busca pelo código: o produto e o seu saldo, como a tela de movimento os mostra.
    const QStringList codigos = produtosComSaldo(banco, g_repeticoes);
    db::Dataset qProd(banco);
    qProd.defineTabela(QStringLiteral("PRODUTOS"));
    programa = mede([&](int i) {
        const QString c = codigos.value(i % codigos.size());
        qProd.fecha();
        qProd.defineSql(QStringLiteral("SELECT * FROM PRODUTOS WHERE CODIGO = ?"), {c});
        qProd.abre();
        SaldoProduto(c, banco);
    });
    piso = mede([&](int i) {
        const QString c = codigos.value(i % codigos.size());
        db::ValorUnico(banco, QStringLiteral("SELECT NOME FROM PRODUTOS WHERE CODIGO = ?"), {c});
        db::ValorUnico(banco, QStringLiteral("SELECT SUM(ENTRADA) - SUM(SAIDA) FROM ESTFIC WHERE CODIGO = ?"), {c});
    });
    linha(QStringLiteral("Busca pelo código (produto e saldo)"), programa, piso, QStringLiteral("-"));

    // Fechar a busca: a tabela de produtos compartilhada reaberta no produto escolhido.
    auto fechaBusca = [&](const QString& texto) {
        TFormLcPro f;
        f.Edit1->setText(texto);
        QElapsedTimer r;
        r.start();
        f.done(QDialog::Accepted);
        return r.nsecsElapsed() / 1e6;
    };
    const double primeira = fechaBusca(nome);
    linha(QStringLiteral("Fechar a busca, primeira vez (lê o catálogo)"), primeira, 0, QStringLiteral("-"));
    {
        db::Dataset todas(banco);
        todas.defineTabela(QStringLiteral("PRODUTOS"));
        const double antes = mede([&](int) { todas.reabre(); }, 3);
        linha(QStringLiteral("  referência: catálogo inteiro, todas as colunas"), antes, 0, QStringLiteral("-"));
    }
    QList<double> semMudanca, comMudanca;
    for (int i = 0; i < g_repeticoes; ++i)
        semMudanca.append(fechaBusca(teclas.value(i % teclas.size())));
    for (int i = 0; i < g_repeticoes; ++i) {
        db::Executa(banco, QStringLiteral("UPDATE PRODUTOS SET NOME = NOME, CUSTO = CUSTO + 0.01 WHERE CODIGO = ?"),
                    {codigos.value(i % codigos.size())});
        comMudanca.append(fechaBusca(nome));
    }
    piso = mede([&](int) {
        QSqlQuery q = db::Executa(banco, QStringLiteral("SELECT * FROM PRODUTOS WHERE NOME = ?"), {nome});
        while (q.next())
            for (int c = 0; c < q.record().count(); ++c)
                q.value(c);
    });
    linha(QStringLiteral("Fechar a busca"), mediana(semMudanca), piso, QStringLiteral("≤ 50 ms"));
    linha(QStringLiteral("Fechar a busca, outro produto gravado antes"), mediana(comMudanca), piso,
          QStringLiteral("≤ 50 ms"));

    // Gravar um produto pela tabela compartilhada: depois de gravar, ela mostra o banco como está.
    tabela.reabreProdutos();
    programa = mede([&](int i) {
        tabela.TabProd->localiza(QStringLiteral("CODIGO"), codigos.value(i % codigos.size()));
        tabela.TabProd->edita();
        tabela.TabProd->defineValor(QStringLiteral("MINIMO"), double(i));
        tabela.TabProd->grava();
    });
    piso = mede([&](int i) {
        db::Executa(banco, QStringLiteral("UPDATE PRODUTOS SET MINIMO = ? WHERE CODIGO = ?"),
                    {double(i), codigos.value(i % codigos.size())});
    });
    linha(QStringLiteral("Gravar um produto na tabela compartilhada"), programa, piso, QStringLiteral("≤ 50 ms"));
}

int uso()
{
    QTextStream(stderr)
        << "uso: quorvel-bench BANCO [--repeticoes N] [--servidor ENDERECO] [--pdf [ARQUIVO]] [--relatorio NOME]\n"
           "Sem --servidor, mede numa cópia do banco embutido (ao lado dele); o banco dado não muda.\n"
           "--servidor ENDERECO (ex.: 127.0.0.1/3050): BANCO é o caminho do banco nesse servidor; mede os\n"
           "  relatórios por ele (o usuário e a senha vêm da configuração ou de QUORVEL_SENHA_BANCO).\n"
           "--pdf [ARQUIVO]: só a posição do estoque inteira em PDF (páginas por segundo e memória), neste\n"
           "  processo, nove vezes ou as N de --repeticoes; com ARQUIVO, grava nele o PDF medido.\n"
           "--relatorio NOME: só o relatório inteiro NOME, neste processo e no banco dado como está (as medidas o\n"
           "  usam para medir cada relatório num processo só dele, na sua cópia do banco).\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first().startsWith(QLatin1Char('-')))
        return uso();
    const QString origem = args.takeFirst();
    QString servidor;
    bool soPdf = false, repeticoesDadas = false;
    while (!args.isEmpty()) {
        const QString opcao = args.takeFirst();
        bool ok = false;
        if (opcao == QLatin1String("--repeticoes") && !args.isEmpty()) {
            g_repeticoes = args.takeFirst().toInt(&ok);
            repeticoesDadas = true;
        } else if (opcao == QLatin1String("--relatorio") && !args.isEmpty()) {
            g_relatorio = args.takeFirst();
            ok = !g_relatorio.isEmpty();
        } else if (opcao == QLatin1String("--servidor") && !args.isEmpty() &&
                   !args.first().startsWith(QLatin1Char('-'))) {
            servidor = args.takeFirst();
            ok = true;
        } else if (opcao == QLatin1String("--pdf")) {
            soPdf = ok = true;
            if (!args.isEmpty() && !args.first().startsWith(QLatin1Char('-')))
                g_arquivoPdf = args.takeFirst();
        }
        if (!ok || g_repeticoes < 1)
            return uso();
    }
    if (repeticoesDadas && (soPdf || !g_relatorio.isEmpty()))
        g_repeticoesRelatorio = g_repeticoes;

    // Embutido: uma cópia ao lado do banco dado. No servidor: o próprio banco, pelo endereço.
    std::unique_ptr<QTemporaryDir> pasta;
    QString caminho = servidor + QLatin1Char(':') + origem;
    if (servidor.isEmpty() && !g_relatorio.isEmpty()) {
        caminho = origem;
    } else if (servidor.isEmpty()) {
        if (!QFileInfo(origem).isFile()) {
            QTextStream(stderr) << "Banco não encontrado: " << origem << "\n";
            return 1;
        }
        pasta = std::make_unique<QTemporaryDir>(QFileInfo(origem).absolutePath() + QStringLiteral("/medidas-XXXXXX"));
        caminho = pasta->filePath(QStringLiteral("MEDIDAS.FDB"));
        if (!pasta->isValid() || !QFile::copy(origem, caminho)) {
            QTextStream(stderr) << "Não foi possível copiar o banco para " << caminho << "\n";
            return 1;
        }
        QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    g_argumentosRelatorio =
        servidor.isEmpty() ? QStringList{caminho} : QStringList{origem, QStringLiteral("--servidor"), servidor};
    if (repeticoesDadas) // senão, cada relatório inteiro nove vezes
        g_argumentosRelatorio << QStringLiteral("--repeticoes") << QString::number(g_repeticoes);

    const QString conexao = db::NomeConexaoPadrao();
    auto abre = [&] {
        QSqlDatabase b = QSqlDatabase::database(conexao, false);
        if (b.isValid() && b.isOpen())
            return b;
        return bench::AbreBanco(conexao, caminho);
    };
    auto fecha = [&] {
        {
            QSqlDatabase::database(conexao, false).close();
        }
        QSqlDatabase::removeDatabase(conexao);
    };
    try {
        QSqlDatabase banco = abre();
        if (!g_relatorio.isEmpty()) {
            banco = {};
            if (g_relatorio == bench::NomePosicaoInteira())
                bench::MedePosicaoInteira(abre(), g_repeticoesRelatorio, g_arquivoPdf);
            else
                balancetes(caminho, abre, fecha); // só o do nome dado
            fecha();
            return 0;
        }
        saida << "Banco: " << (servidor.isEmpty() ? origem : caminho) << " ("
              << db::ValorUnico(banco, QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).toInt() << " produtos, "
              << db::ValorUnico(banco, QStringLiteral("SELECT COUNT(*) FROM ESTFIC")).toInt() << " movimentos); "
              << (servidor.isEmpty() ? "embutido" : "pelo servidor") << "; " << g_repeticoes
              << " repetições, medianas\n\n";
        saida.flush();
        if (soPdf) {
            bench::MedePosicaoInteira(banco, g_repeticoesRelatorio, g_arquivoPdf);
            banco = {};
            fecha();
            return 0;
        }
        cabecalho();
        if (!servidor.isEmpty()) {
            // Pelo servidor, só os relatórios (que não mudam o banco além do que o próprio relatório faz),
            // com a seletividade dos índices como o banco a tem.
            banco = {};
            posicao(caminho, abre, fecha);
            planosBalancetes(abre(), QStringLiteral("seletividade do banco"));
            balancetes(caminho, abre, fecha);
            fecha();
            return 0;
        }
        db::Executa(banco, QStringLiteral("UPDATE EMPRESA SET SCL1 = 1"));
        saidas(banco, QStringLiteral("seletividade antiga"));
        saldoAntigo(banco);
        planosBalancetes(banco, QStringLiteral("seletividade antiga"));
        esquema::RecalculaEstatisticas(banco);
        banco = {};
        fecha(); // a seletividade nova vale para as instruções preparadas depois
        saidas(abre(), QStringLiteral("seletividade recalculada"));
        posicao(caminho, abre, fecha);
        planosBalancetes(abre(), QStringLiteral("seletividade recalculada"));
        balancetes(caminho, abre, fecha);
        buscas(abre());
        fecha();
    } catch (const db::Erro& e) {
        QTextStream(stderr) << "Erro: " << e.texto() << "\n";
        return 1;
    }
    return 0;
}
