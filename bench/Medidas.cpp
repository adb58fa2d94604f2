// Medidas dos caminhos que pesam num banco grande: para cada um, o tempo do programa, o piso medido na mesma
// rodada (o mínimo que o banco precisa para o mesmo trabalho) e a razão entre os dois, cada número como mediana e
// faixa (mínimo–máximo) das repetições. Trabalha numa cópia do banco (lança saídas, grava produtos e recalcula a
// seletividade dos índices): o banco dado fica como estava. Embutido ou por um servidor, os mesmos caminhos, com a
// seletividade antiga e com a recalculada.
#include "Comum.h"
#include "Piso.h"
#include "Relatorios.h"

#include "common/Sessao.h"
#include "data/Estoque.h"
#include "data/UnitTabela.h"
#include "db/Conversao.h"
#include "db/Dataset.h"
#include "db/Transacao.h"
#include "memtable/TabelaMemoria.h"
#include "movements/Lancamento.h"
#include "movements/UnitMovEst2.h"
#include "registers/UnitLcProd.h"
#include "registers/UnitProd.h"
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
#include "ui/Interacao.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QTextStream saida(stdout);
int g_repeticoes = 15;       // caminhos rápidos
int g_repeticoesLentas = 9;  // relatórios (segundos cada um, perto da meta: nove vezes ou mais)
QString g_arquivoPdf; // --pdf ARQUIVO: o último PDF medido, para conferir
QString g_relatorio;  // --relatorio NOME: só o relatório inteiro NOME, neste processo
int g_repeticoesRelatorio = bench::kRepeticoesRelatorio;
QStringList g_argumentosRelatorio; // o banco e o servidor, para o processo de cada relatório inteiro
QStringList g_so;     // --so: só estes grupos de caminhos
std::function<QSqlDatabase()> g_abreMenor; // --menor: a conexão com a cópia do banco menor

bool escolhido(const QString& grupo)
{
    return g_so.isEmpty() || g_so.contains(grupo);
}

// Os tempos de cada repetição, em milissegundos.
QList<double> tempos(const std::function<void(int)>& trabalho, int repeticoes = g_repeticoes)
{
    QList<double> t;
    for (int i = 0; i < repeticoes; ++i) {
        QElapsedTimer r;
        r.start();
        trabalho(i);
        t.append(r.nsecsElapsed() / 1e6);
    }
    return t;
}

double tempo(const std::function<void()>& trabalho)
{
    return tempos([&](int) { trabalho(); }, 1).constFirst();
}

// Programa e piso alternados, repetição a repetição: os dois veem o disco e a máquina nas mesmas condições, e a
// razão de cada par entra na faixa das razões.
std::pair<QList<double>, QList<double>> medePar(const std::function<void(int)>& programa,
                                                const std::function<void(int)>& piso, int repeticoes = g_repeticoes)
{
    QList<double> a, b;
    for (int i = 0; i < repeticoes; ++i) {
        a.append(tempo([&] { programa(i); }));
        b.append(tempo([&] { piso(i); }));
    }
    return {a, b};
}

QString faixa(const QList<double>& t, const QString& unidade = QStringLiteral(" ms"))
{
    return bench::Faixa(t, unidade);
}

void cabecalho()
{
    saida << QStringLiteral("%1 %2 %3 %4  %5\n")
                 .arg(QStringLiteral("caminho"), -58)
                 .arg(QStringLiteral("programa"), -26)
                 .arg(QStringLiteral("piso"), -26)
                 .arg(QStringLiteral("razão"), -20)
                 .arg(QStringLiteral("meta"));
}

void secao(const QString& titulo)
{
    saida << "\n" << titulo << "\n";
    cabecalho();
    saida.flush();
}

// Uma linha da tabela. Sem piso (um caminho de meta absoluta cujo piso faria outro trabalho), sem razão; com
// piso, a razão de cada par de repetições.
void linha(const QString& caminho, const QList<double>& programa, const QList<double>& piso, const QString& meta)
{
    QList<double> razoes;
    if (piso.size() == programa.size())
        for (qsizetype i = 0; i < piso.size(); ++i)
            if (piso.at(i) > 0)
                razoes.append(programa.at(i) / piso.at(i));
    saida << QStringLiteral("%1 %2 %3 %4  %5\n")
                 .arg(caminho, -58)
                 .arg(faixa(programa), -26)
                 .arg(faixa(piso), -26)
                 .arg(faixa(razoes, QStringLiteral("×")), -20)
                 .arg(meta);
    saida.flush();
}

// Uma referência (o que ajuda a ler a linha de cima, sem meta nem razão).
void referencia(const QString& texto, const QList<double>& t)
{
    saida << "  referência: " << texto << ": " << faixa(t) << "\n";
    saida.flush();
}

// Lê todas as colunas de todas as linhas, como um conjunto de registros as guarda; o erro da busca sobe.
void leTudo(QSqlQuery& q)
{
    const int colunas = q.record().count();
    while (db::ProximaLinha(q))
        for (int c = 0; c < colunas; ++c)
            q.value(c);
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
    while (db::ProximaLinha(q))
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
    qint64 instrucoes = 0, instrucoesPiso = 0; // as do último par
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
            const qint64 antes = db::InstrucoesExecutadas();
            if (lancamento::Lanca(m, banco).situacao != lancamento::Situacao::Lancado)
                ++recusadas;
            instrucoes = db::InstrucoesExecutadas() - antes;
        },
        [&](int i) {
            const qint64 antes = db::InstrucoesExecutadas();
            db::Transacao t(banco);
            db::Executa(banco,
                        QStringLiteral("INSERT INTO ESTFIC (ID, CODIGO, DATA, SAIDA, SDATA) "
                                       "VALUES (GEN_ID(ESTFIC, 1), ?, ?, 1, '0')"),
                        {codigos.at((i + 1) % codigos.size()), db::Hoje()});
            db::Executa(banco, QStringLiteral("UPDATE PRODUTOS SET CUSTO = CUSTO WHERE CODIGO = ?"),
                        {codigos.at((i + 1) % codigos.size())});
            t.confirma();
            instrucoesPiso = db::InstrucoesExecutadas() - antes;
        },
        g_repeticoes * 2);
    linha(QStringLiteral("Saída com teste de estoque (") + quando + QLatin1Char(')'), programa, piso,
          QStringLiteral("≤ 3×"));
    saida << "  instruções por lançamento: " << instrucoes << " (piso: " << instrucoesPiso << ")\n";
    if (recusadas)
        saida << "  (" << recusadas << " saídas recusadas)\n";
}

// A saída com a gravação síncrona (forced writes) ligada e desligada; o banco volta a síncrona, como é gerado.
void saidasNasDuasGravacoes(const QString& caminho, const std::function<QSqlDatabase()>& abre,
                            const std::function<void()>& fecha, const QString& quando)
{
    for (const bool sincrona : {true, false}) {
        fecha();
        bench::GravacaoSincrona(caminho, sincrona);
        saidas(abre(), quando + (sincrona ? QStringLiteral(", gravação síncrona") : QStringLiteral(", assíncrona")));
    }
    fecha();
    bench::GravacaoSincrona(caminho, true);
    saida << "  plano do saldo: " << planoDoSaldo(abre()) << "\n";
}

// O saldo como era escrito antes (o período pelo índice de datas, quando o otimizador quer): só referência.
void saldoAntigo(const QSqlDatabase& banco)
{
    const QStringList codigos = produtosComSaldo(banco, 5);
    const QString sql = QStringLiteral("SELECT COALESCE(SUM(ENTRADA), 0) - COALESCE(SUM(SAIDA), 0) FROM ESTFIC "
                                       "WHERE CODIGO = ? AND DATA BETWEEN ? AND ?");
    const auto [antigo, atual] = medePar(
        [&](int i) {
            db::ValorUnico(banco, sql, {codigos.value(i % codigos.size()), InicioSaldo(), db::Hoje()});
        },
        [&](int i) { SaldoAte(codigos.value(i % codigos.size()), db::Hoje(), banco); }, 5);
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

// A instrução com os valores no texto, para o isql-fb (as datas como DATE 'aaaa-mm-dd').
QString comLiterais(const QString& sql, const QVariantList& valores);

// As instruções do piso, como o isql-fb as recebe.
QString textoIsql(const QList<bench::Instrucao>& piso)
{
    QStringList textos;
    for (const bench::Instrucao& i : piso)
        textos.append(comLiterais(i.sql, i.parametros));
    return textos.join(QStringLiteral(";\n"));
}

// Um relatório contra o seu piso, alternados repetição a repetição, neste processo: o programa (linhas, o que o
// botão faz antes da prévia) e o piso (as mesmas instruções pelo cliente do banco, cada valor lido e nada
// guardado) começam do mesmo estado, uma conexão nova com os produtos já lidos como o lançador os lê ao abrir.
// Cada lado fecha a sua conexão no fim: o cache do banco recomeça vazio (o do sistema de arquivos é o mesmo). O
// isql-fb, com a conexão deste processo fechada, fica como segunda referência. cresce: com --menor, o mesmo par
// no banco menor dentro de cada repetição, para comparar o quanto o programa leva acima do piso nos dois tamanhos
// com a máquina no mesmo estado. comPdf: depois, o relatório inteiro.
void contraPiso(const QString& nome, const QString& caminho, const std::function<QSqlDatabase()>& abre,
                const std::function<void()>& fecha,
                const std::function<db::TabelaMemoria*(const QSqlDatabase&, db::Dataset& produtos)>& programa,
                const QList<bench::Instrucao>& piso, const QString& meta, bool cresce, bool comPdf,
                const std::function<void(db::Dataset& produtos)>& aoAbrir = {})
{
    struct Lado
    {
        std::function<QSqlDatabase()> abre;
        int pares = 1; // pares do programa e do piso a cada repetição
        int linhas = 0;
        QList<double> programa, piso, acima;
        // O tempo de processador deste processo e as faltas de página de cada lado, e o quanto o programa passa do
        // piso em cada par: pelo servidor, o trabalho do servidor não entra nelas.
        QList<double> cpuPrograma, cpuPiso, cpuAcima, faltasPrograma, faltasPiso, faltasAcima;
    };
    // Tempo de processador deste processo (usuário e sistema, ms) e faltas de página, até agora.
    const auto uso = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
        return std::pair<double, double>{ms(u.ru_utime) + ms(u.ru_stime), double(u.ru_minflt + u.ru_majflt)};
    };
    std::vector<Lado> bancos(1);
    bancos.front().abre = abre;
    if (cresce && g_abreMenor) {
        // O par do banco menor custa um quarto do outro e a diferença dele é pequena perto do ruído da máquina:
        // três pares a cada repetição, para a mediana dele vir de três vezes mais diferenças.
        bancos.emplace_back();
        bancos.back().abre = g_abreMenor;
        bancos.back().pares = 3;
    }
    // Um par: o programa e o piso, cada um numa conexão nova, na ordem dada.
    const auto medePar = [&](Lado& b, bool programaPrimeiro) {
        for (const bool doPrograma : {programaPrimeiro, !programaPrimeiro}) {
            fecha();
            {
                QSqlDatabase banco = b.abre();
                db::Dataset qProd(banco);
                PreparaProdutos(qProd);
                qProd.abre(); // como o lançador, ao abrir; o relatório relê
                if (aoAbrir)
                    aoAbrir(qProd);
                const auto antes = uso();
                if (doPrograma) {
                    db::TabelaMemoria* montadas = nullptr;
                    b.programa.append(tempo([&] { montadas = programa(banco, qProd); }));
                    const auto depois = uso();
                    b.cpuPrograma.append(depois.first - antes.first);
                    b.faltasPrograma.append(depois.second - antes.second);
                    // Como o formulário ao fechar o relatório: as linhas saem, e o próximo clique começa sem elas.
                    b.linhas = montadas->contagem();
                    montadas->recomeca();
                } else {
                    b.piso.append(tempo([&] {
                        for (const bench::Instrucao& instrucao : piso)
                            bench::LeTudoPeloCliente(banco, instrucao);
                    }));
                    const auto depois = uso();
                    b.cpuPiso.append(depois.first - antes.first);
                    b.faltasPiso.append(depois.second - antes.second);
                }
            }
            fecha();
        }
        b.acima.append(b.programa.last() - b.piso.last());
        b.cpuAcima.append(b.cpuPrograma.last() - b.cpuPiso.last());
        b.faltasAcima.append(b.faltasPrograma.last() - b.faltasPiso.last());
    };
    QList<double> tIsql, razoesIsql;
    const QString isql = textoIsql(piso);
    for (int i = 0; i < g_repeticoesLentas; ++i) {
        // Quem vai primeiro troca a cada par: o que o primeiro deixa no processo e na máquina (memória solta já com
        // as páginas, onde o motor embutido ordena; o cache do sistema de arquivos) não favorece sempre o mesmo
        // lado. Com o banco menor, ele e o completo também trocam, a cada duas repetições.
        std::vector<Lado*> ordem;
        for (Lado& b : bancos)
            ordem.push_back(&b);
        if (i % 4 >= 2)
            std::reverse(ordem.begin(), ordem.end());
        for (Lado* b : ordem)
            for (int par = 0; par < b->pares; ++par)
                medePar(*b, (i * b->pares + par) % 2 == 0);
        tIsql.append(tempoIsql(caminho, isql));
        razoesIsql.append(bancos.front().programa.last() / tIsql.last());
    }
    const Lado& completo = bancos.front();
    linha(nome + QStringLiteral(" (") + QString::number(completo.linhas) + QStringLiteral(" linhas)"),
          completo.programa, completo.piso, meta);
    saida << "  acima do piso: " << faixa(completo.acima) << "; no isql-fb: " << faixa(tIsql)
          << ", programa / isql-fb: " << faixa(razoesIsql, QStringLiteral("×")) << "\n";
    if (bancos.size() > 1) {
        // O crescimento é o das medianas: a diferença de um par sozinho pode chegar perto de zero no banco menor.
        const Lado& menor = bancos.back();
        const double acimaMenor = bench::Mediana(menor.acima);
        // O mesmo crescimento medido pelas razões, que uma mudança da velocidade da máquina não move (ela muda o
        // programa e o piso juntos): o quanto o programa passa do piso, como fração do piso, em cada tamanho (as
        // medianas das razões dos pares), vezes a razão dos pisos dos dois tamanhos medidos na mesma repetição.
        const auto crescimentoPelaRazao = [](const Lado& grande, const Lado& pequeno) {
            QList<double> razaoGrande, razaoPequeno, pisos;
            for (qsizetype i = 0; i < grande.piso.size(); ++i)
                razaoGrande.append(grande.programa.at(i) / grande.piso.at(i));
            for (qsizetype i = 0; i < pequeno.piso.size(); ++i)
                razaoPequeno.append(pequeno.programa.at(i) / pequeno.piso.at(i));
            for (qsizetype i = 0; i < grande.piso.size() && (i + 1) * pequeno.pares <= pequeno.piso.size(); ++i) {
                double soma = 0;
                for (int k = 0; k < pequeno.pares; ++k)
                    soma += pequeno.piso.at(i * pequeno.pares + k);
                pisos.append(grande.piso.at(i) / (soma / pequeno.pares));
            }
            const double acimaPequeno = bench::Mediana(razaoPequeno) - 1;
            return acimaPequeno > 0 && !pisos.isEmpty()
                       ? QString::number((bench::Mediana(razaoGrande) - 1) / acimaPequeno * bench::Mediana(pisos), 'f', 2)
                       : QStringLiteral("-");
        };
        saida << "  no banco menor (" << menor.linhas << " linhas): programa " << faixa(menor.programa) << ", piso "
              << faixa(menor.piso) << ", acima do piso " << faixa(menor.acima) << "; crescimento: linhas ×"
              << (menor.linhas > 0 ? QString::number(double(completo.linhas) / menor.linhas, 'f', 2)
                                   : QStringLiteral("-"))
              << ", acima do piso ×"
              << (acimaMenor > 0 ? QString::number(bench::Mediana(completo.acima) / acimaMenor, 'f', 2)
                                 : QStringLiteral("-"))
              << ", pela razão ×" << crescimentoPelaRazao(completo, menor) << "\n";
    }
    // O tempo de processador e as faltas de página deste processo acima do piso (medianas dos pares), com o
    // crescimento quando há o banco menor.
    const auto crescimento = [&](const QList<double> Lado::*medida) {
        const double menor = bancos.size() > 1 ? bench::Mediana(bancos.back().*medida) : 0;
        return menor > 0 ? QStringLiteral(", crescimento ×") +
                               QString::number(bench::Mediana(completo.*medida) / menor, 'f', 2)
                         : QString();
    };
    const auto noMenor = [&](const QList<double> Lado::*medida, const QString& unidade) {
        return bancos.size() > 1 ? QStringLiteral(" (no menor ") + faixa(bancos.back().*medida, unidade) +
                                       crescimento(medida) + QLatin1Char(')')
                                 : QString();
    };
    saida << "  tempo de processador deste processo acima do piso: " << faixa(completo.cpuAcima)
          << noMenor(&Lado::cpuAcima, QStringLiteral(" ms")) << "; faltas de página acima do piso: "
          << faixa(completo.faltasAcima, {}) << noMenor(&Lado::faltasAcima, {}) << "\n";
    saida.flush();
    if (comPdf)
        relatorioInteiro(nome, fecha);
}

void posicao(const QString& caminho, const std::function<QSqlDatabase()>& abre, const std::function<void()>& fecha,
             bool comPdf)
{
    db::TabelaMemoria rela;
    DeclaraRela(rela);
    ProdutosPosicao produtos;
    contraPiso(
        bench::NomePosicaoInteira(), caminho, abre, fecha,
        [&](const QSqlDatabase& banco, db::Dataset& qProd) {
            qProd.reabre();
            MontaPosicao(rela, qProd, QStringLiteral("000000"), ValorUsado::Venda, FiltroEstoque::Todos, {}, banco,
                         &produtos);
            return &rela;
        },
        {{SqlPosicao(), {}}}, QStringLiteral("≤ 1,2×"), true, comPdf,
        // Como o lançador: os produtos guardados como a posição os usa quando eles são lidos.
        [&](db::Dataset& qProd) { GuardaProdutos(produtos, qProd, rela); });
}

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
// números, pelo cliente do banco (contraPiso); depois o relatório inteiro (linhas, composição e PDF) em páginas
// por segundo.
struct Balancete
{
    QString nome;
    QList<bench::Instrucao> piso;
    std::function<db::TabelaMemoria*(const QSqlDatabase&, db::Dataset& produtos)> linhas; // devolve as linhas
    std::function<relatorio::Definicao()> definicao;                       // sobre as linhas montadas
    QString meta = QStringLiteral("≤ 1,3×");
    bool cresce = false; // comparado com o banco menor (--menor)
};

void balancete(const QString& caminho, const std::function<QSqlDatabase()>& abre, const std::function<void()>& fecha,
               const Balancete& b, bool comPdf)
{
    if (!g_relatorio.isEmpty()) {
        // No processo só do relatório inteiro: só ele, sem as linhas contra o piso.
        if (b.nome == g_relatorio)
            bench::MedeRelatorioInteiro(abre(), {b.nome, b.linhas, b.definicao}, g_repeticoesRelatorio, g_arquivoPdf);
        return;
    }
    contraPiso(b.nome, caminho, abre, fecha, b.linhas, b.piso, b.meta, b.cresce, comPdf);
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

void balancetes(const QString& caminho, const std::function<QSqlDatabase()>& abre, const std::function<void()>& fecha,
                bool comPdf)
{
    const auto [inicio, fim] = mesPassado();
    const QList<bench::Instrucao> movimento{
        {saldos::SqlMovimentoPeriodo(), saldos::ParametrosMovimentoPeriodo(inicio, fim)}};

    db::TabelaMemoria rela;
    DeclaraBalancete(rela);
    balancete(caminho, abre, fecha,
              {QStringLiteral("Balancete mensal"), movimento,
               [&](const QSqlDatabase& banco, db::Dataset& p) {
                   NormalizaLote(banco);
                   p.reabre();
                   MontaBalancete(rela, p, inicio, fim, 0, ValorUsado::Custo, false);
                   return &rela;
               },
               [&] { return TFormBal(rela, {}).QuickRep1; }, QStringLiteral("≤ 1,2×"), true},
              comPdf);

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
                   return &porFornecedor;
               },
               [&] { return TFormBalFor(porFornecedor, {}).QuickRep1; }, QStringLiteral("≤ 1,2×"), true},
              comPdf);

    db::TabelaMemoria porCentro;
    DeclaraBalCentro(porCentro);
    db::TabelaMemoria tipos;
    tipos.campo(QStringLiteral("CODIGO"), db::Tipo::Inteiro).campo(QStringLiteral("NOME"), db::Tipo::Texto, 40);
    tipos.recria();
    balancete(caminho, abre, fecha,
              {QStringLiteral("Saídas por centro de custo (todos)"),
               {{saldos::SqlSaidasPeriodo(false), {inicio, fim}}},
               [&](const QSqlDatabase& banco, db::Dataset&) {
                   MontaBalCentro(porCentro, inicio, fim, std::nullopt, ValorUsado::Custo, {}, banco);
                   return &porCentro;
               },
               [&] { return TFormBalCenQui(porCentro, tipos, {}, QStringLiteral("000000")).QuickRep1; }},
              comPdf);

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
               {{saldos::SqlLinhasCliente(), {cliente, inicio, fim}}},
               [&](const QSqlDatabase& banco, db::Dataset&) {
                   MontaBalCliente(porCliente, inicio, fim, cliente, ValorUsado::Custo, banco);
                   return &porCliente;
               },
               [&] { return TFormBalCliQui(porCliente, {}).QuickRep1; }},
              comPdf);

    db::TabelaMemoria ficha;
    DeclaraFicha(ficha);
    double abertura = 0;
    balancete(
        caminho, abre, fecha,
        {QStringLiteral("Ficha de movimento (") + produto + QLatin1Char(')'),
         {{saldos::SqlSaldoFicha({}), saldos::ParametrosFicha(produto, saldos::InicioFicha, inicio.addDays(-1), {})},
          {saldos::SqlLinhasFicha({}), saldos::ParametrosFicha(produto, inicio, fim, {})}},
         [&](const QSqlDatabase& banco, db::Dataset&) {
             abertura = MontaFicha(ficha, produto, inicio, fim, {}, banco);
             return &ficha;
         },
         [&] { return TFormFicQui(ficha, {}, QStringLiteral("PRODUTO  : "), QString(), abertura).QuickRep1; }},
        comPdf);
    fecha();
}

QStringList prefixos(const QString& nome)
{
    QStringList p;
    for (int i = 1; i <= nome.size(); ++i)
        p.append(nome.left(i));
    return p;
}

// A interação das medidas: um formulário modal roda o roteiro dado (a busca digitada e fechada) em vez de esperar
// o usuário; mensagens e perguntas não param a medida (a pergunta fica com o botão padrão) e são contadas.
class InteracaoMedida : public InteracaoQt
{
public:
    std::function<void(QDialog&)> roteiro;
    QStringList mostrados;

    int executa(QDialog& formulario) override
    {
        if (!roteiro)
            return InteracaoQt::executa(formulario);
        roteiro(formulario);
        return formulario.result();
    }
    void mensagem(const QString& texto) override { mostrados.append(texto); }
    void aviso(const QString& texto, const QString&, Icone) override { mostrados.append(texto); }
    Botao pergunta(const QString& texto, const QString&, Icone, const QList<Botao>&, Botao padrao) override
    {
        mostrados.append(texto);
        return padrao;
    }
    void erro(const QString& texto) override { mostrados.append(texto); }
    std::optional<QString> entrada(const QString&, const QString& texto, const QString&) override
    {
        mostrados.append(texto);
        return std::nullopt;
    }
};

// Fechar a busca de produto aberta por uma tela: da tecla que fecha a busca (o nome já digitado) até a tela que a
// abriu mostrar o produto escolhido, com a releitura dela, como o usuário espera.
double fechaBuscaNa(InteracaoMedida& interacaoMedida, const std::function<void()>& abreBusca, const QString& nome)
{
    QElapsedTimer r;
    interacaoMedida.roteiro = [&](QDialog& d) {
        auto& busca = static_cast<TFormLcPro&>(d);
        busca.Edit1->setText(nome);
        QCoreApplication::processEvents();
        r.start();
        busca.done(QDialog::Accepted);
    };
    abreBusca();
    QCoreApplication::processEvents(); // a tela que chamou se pinta com o produto
    interacaoMedida.roteiro = {};
    return r.nsecsElapsed() / 1e6;
}

void buscas(const QSqlDatabase& banco)
{
    TTabela tabela;
    auto* interacaoMedida = new InteracaoMedida;
    defineInteracao(std::unique_ptr<Interacao>(interacaoMedida));
    sessao::OperadorLogado = QStringLiteral("MEDIDAS");

    // O nome de um produto do meio do catálogo, digitado tecla a tecla.
    const int meio = std::max(1, db::ValorUnico(banco, QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).toInt() / 2);
    const QString nome =
        db::ValorUnico(banco, QStringLiteral("SELECT NOME FROM PRODUTOS ORDER BY CODIGO ROWS ? TO ?"), {meio, meio})
            .toString();
    const QStringList teclas = prefixos(nome);

    // Busca pelo nome: cada tecla refaz a consulta da tela (e a grade se pinta); o piso é a mesma consulta, com
    // todas as colunas lidas, sem a tela.
    {
        TFormLcPro f;
        f.show();
        QCoreApplication::processEvents();
        const auto [programa, piso] = medePar(
            [&](int i) {
                f.Edit1->setText(teclas.at(i % teclas.size()));
                QCoreApplication::processEvents();
            },
            [&](int i) {
                QSqlQuery q = db::Executa(banco,
                                          QStringLiteral("SELECT first 25 * FROM PRODUTOS WHERE NOME LIKE "
                                                         "CAST(? AS VARCHAR(64))"),
                                          {QLatin1Char('%') + teclas.at(i % teclas.size()) + QLatin1Char('%')});
                leTudo(q);
            },
            std::max<int>(g_repeticoes, teclas.size()));
        f.done(QDialog::Accepted);
        linha(QStringLiteral("Busca pelo nome, por tecla"), programa, piso, QStringLiteral("≤ 30 ms"));
    }

    // Busca pelo código: o produto e o seu saldo, como a tela de movimento os mostra; o piso lê as mesmas colunas.
    const QStringList codigos = produtosComSaldo(banco, g_repeticoes);
    {
        db::Dataset qProd(banco);
        qProd.defineTabela(QStringLiteral("PRODUTOS"));
        const auto [programa, piso] = medePar(
            [&](int i) {
                const QString c = codigos.value(i % codigos.size());
                qProd.fecha();
                qProd.defineSql(QStringLiteral("SELECT * FROM PRODUTOS WHERE CODIGO = ?"), {c});
                qProd.abre();
                SaldoProduto(c, banco);
            },
            [&](int i) {
                const QString c = codigos.value(i % codigos.size());
                QSqlQuery q = db::Executa(banco, QStringLiteral("SELECT * FROM PRODUTOS WHERE CODIGO = ?"), {c});
                leTudo(q);
                db::ValorUnico(banco, QStringLiteral("SELECT SUM(ENTRADA) - SUM(SAIDA) FROM ESTFIC WHERE CODIGO = ?"),
                               {c});
            });
        linha(QStringLiteral("Busca pelo código (produto e saldo)"), programa, piso, QStringLiteral("-"));
    }

    // Fechar a busca, aberta pelo cadastro de produto e pela tela de movimento: a busca reabre a tabela de produtos
    // compartilhada no produto escolhido e a tela relê e mostra o produto. Meta absoluta: a leitura da linha do
    // produto faz outro trabalho, fica como referência.
    TFormProd cadastro;
    cadastro.show();
    TFormMovEst2 movimento;
    movimento.show();
    QCoreApplication::processEvents();
    const double primeira = fechaBuscaNa(*interacaoMedida, [&] { cadastro.BitBtn2Click(); }, nome);
    linha(QStringLiteral("Fechar a busca, primeira vez (lê o catálogo)"), {primeira}, {}, QStringLiteral("-"));
    {
        db::Dataset todas(banco);
        todas.defineTabela(QStringLiteral("PRODUTOS"));
        referencia(QStringLiteral("catálogo inteiro, todas as colunas"), tempos([&](int) { todas.reabre(); }, 3));
    }
    const struct
    {
        QString tela;
        std::function<void()> abreBusca;
    } telas[] = {{QStringLiteral("no cadastro de produto"), [&] { cadastro.BitBtn2Click(); }},
                 {QStringLiteral("na tela de movimento"), [&] { movimento.SpeedButton1Click(); }}};
    for (const auto& t : telas) {
        const QList<double> semMudanca = tempos([&](int) { fechaBuscaNa(*interacaoMedida, t.abreBusca, nome); });
        QList<double> comMudanca;
        for (int i = 0; i < g_repeticoes; ++i) {
            db::Executa(banco,
                        QStringLiteral("UPDATE PRODUTOS SET NOME = NOME, CUSTO = CUSTO + 0.01 WHERE CODIGO = ?"),
                        {codigos.value(i % codigos.size())});
            comMudanca.append(fechaBuscaNa(*interacaoMedida, t.abreBusca, nome));
        }
        linha(QStringLiteral("Fechar a busca ") + t.tela, semMudanca, {}, QStringLiteral("≤ 50 ms"));
        linha(QStringLiteral("Fechar a busca ") + t.tela + QStringLiteral(", outro gravado antes"), comMudanca, {},
              QStringLiteral("≤ 50 ms"));
    }
    referencia(QStringLiteral("ler a linha do produto"), tempos([&](int) {
                   QSqlQuery q = db::Executa(banco, QStringLiteral("SELECT * FROM PRODUTOS WHERE NOME = ?"), {nome});
                   leTudo(q);
               }));

    // Gravar um produto pela tabela compartilhada: depois de gravar, ela mostra o banco como está. Meta absoluta; o
    // UPDATE sozinho fica como referência.
    tabela.reabreProdutos();
    linha(QStringLiteral("Gravar um produto na tabela compartilhada"), tempos([&](int i) {
              tabela.TabProd->localiza(QStringLiteral("CODIGO"), codigos.value(i % codigos.size()));
              tabela.TabProd->edita();
              tabela.TabProd->defineValor(QStringLiteral("MINIMO"), double(i));
              tabela.TabProd->grava();
          }),
          {}, QStringLiteral("≤ 50 ms"));
    referencia(QStringLiteral("o UPDATE sozinho"), tempos([&](int i) {
                   db::Executa(banco, QStringLiteral("UPDATE PRODUTOS SET MINIMO = ? WHERE CODIGO = ?"),
                               {double(i), codigos.value(i % codigos.size())});
               }));
    if (!interacaoMedida->mostrados.isEmpty())
        saida << "  (mensagens mostradas: " << interacaoMedida->mostrados.join(QStringLiteral(" | ")) << ")\n";
    defineInteracao(std::make_unique<InteracaoQt>());
}

// Os caminhos com uma seletividade dos índices.
void caminhos(const QString& caminho, const std::function<QSqlDatabase()>& abre, const std::function<void()>& fecha,
              bool recalculada)
{
    const QString quando = recalculada ? QStringLiteral("recalculada") : QStringLiteral("antiga");
    secao(recalculada ? QStringLiteral("Com a seletividade dos índices recalculada:")
                      : QStringLiteral("Com a seletividade antiga dos índices (a de índices criados com as tabelas "
                                       "vazias, como num banco novo depois de anos de uso):"));
    if (escolhido(QStringLiteral("saidas"))) {
        saidasNasDuasGravacoes(caminho, abre, fecha, QStringLiteral("seletividade ") + quando);
        if (!recalculada)
            saldoAntigo(abre());
    }
    if (escolhido(QStringLiteral("relatorios"))) {
        planosBalancetes(abre(), QStringLiteral("seletividade ") + quando);
        fecha();
        posicao(caminho, abre, fecha, recalculada);
        balancetes(caminho, abre, fecha, recalculada);
    } else if (escolhido(QStringLiteral("posicao"))) {
        posicao(caminho, abre, fecha, false);
    }
    if (escolhido(QStringLiteral("buscas")))
        buscas(abre());
    fecha();
}

// Uma cópia do banco do servidor, ao lado dele e com o mesmo dono e as mesmas permissões (o servidor a abre
// como abre o banco dado). Vazio quando não dá.
QString copiaAoLado(const QString& origem, QString* erro)
{
    struct stat info;
    if (::stat(QFile::encodeName(origem).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        *erro = QStringLiteral("o arquivo do banco não é acessível nesta máquina: ") + origem;
        return {};
    }
    const QFileInfo fi(origem);
    QString destino;
    for (int i = 0; destino.isEmpty() || QFileInfo::exists(destino); ++i)
        destino = fi.absolutePath() + QStringLiteral("/MEDIDAS-") + QString::number(::getpid()) +
                  QLatin1Char('-') + QString::number(i) + QStringLiteral(".FDB");
    if (!QFile::copy(origem, destino)) {
        *erro = QStringLiteral("não foi possível copiar o banco para ") + destino;
        return {};
    }
    const QByteArray nome = QFile::encodeName(destino);
    if (::chmod(nome.constData(), info.st_mode & 07777) != 0 ||
        ((info.st_uid != ::geteuid() || info.st_gid != ::getegid()) &&
         ::chown(nome.constData(), info.st_uid, info.st_gid) != 0)) {
        QFile::remove(destino);
        *erro = QStringLiteral("a cópia não pôde ter o dono e as permissões do banco (rode como o usuário do "
                               "servidor ou como root): ") +
                destino;
        return {};
    }
    return destino;
}

QString tamanho(const QSqlDatabase& banco)
{
    return QString::number(db::ValorUnico(banco, QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).toInt()) +
           QStringLiteral(" produtos, ") +
           QString::number(db::ValorUnico(banco, QStringLiteral("SELECT COUNT(*) FROM ESTFIC")).toInt()) +
           QStringLiteral(" movimentos");
}

int uso()
{
    QTextStream(stderr)
        << "uso: quorvel-bench BANCO [--repeticoes N] [--servidor ENDERECO] [--so GRUPO]... [--menor BANCO]\n"
           "       [--pdf [ARQUIVO]] [--relatorio NOME]\n"
           "Mede numa cópia do banco, feita ao lado dele; o banco dado não muda.\n"
           "--repeticoes N: N repetições de cada caminho (padrão: 15; 9 nos relatórios).\n"
           "--servidor ENDERECO (ex.: 127.0.0.1/3050): BANCO é o caminho do banco nesse servidor, acessível também\n"
           "  como arquivo nesta máquina (a cópia fica ao lado); o usuário e a senha vêm da configuração ou de\n"
           "  QUORVEL_SENHA_BANCO.\n"
           "--so GRUPO: só saidas, relatorios, posicao (só as linhas da posição do estoque) ou buscas (pode\n"
           "repetir).\n"
           "--menor BANCO: um banco menor do mesmo gerador (também numa cópia, e no servidor como BANCO): a posição\n"
           "  do estoque e os balancetes mensal e por fornecedor medem os dois tamanhos em cada repetição e mostram\n"
           "  o quanto o programa acima do piso cresce com as linhas.\n"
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
    QString servidor, origemMenor;
    bool soPdf = false, repeticoesDadas = false;
    while (!args.isEmpty()) {
        const QString opcao = args.takeFirst();
        bool ok = false;
        if (opcao == QLatin1String("--repeticoes") && !args.isEmpty()) {
            g_repeticoes = g_repeticoesLentas = args.takeFirst().toInt(&ok);
            ok = ok && g_repeticoes >= 1;
            repeticoesDadas = true;
        } else if (opcao == QLatin1String("--relatorio") && !args.isEmpty()) {
            g_relatorio = args.takeFirst();
            ok = !g_relatorio.isEmpty();
        } else if (opcao == QLatin1String("--servidor") && !args.isEmpty() &&
                   !args.first().startsWith(QLatin1Char('-'))) {
            servidor = args.takeFirst();
            ok = true;
        } else if (opcao == QLatin1String("--so") && !args.isEmpty()) {
            g_so.append(args.takeFirst());
            const QStringList grupos{QStringLiteral("saidas"), QStringLiteral("relatorios"),
                                     QStringLiteral("posicao"), QStringLiteral("buscas")};
            ok = grupos.contains(g_so.constLast());
        } else if (opcao == QLatin1String("--menor") && !args.isEmpty() && !args.first().startsWith(QLatin1Char('-'))) {
            origemMenor = args.takeFirst();
            ok = true;
        } else if (opcao == QLatin1String("--pdf")) {
            soPdf = ok = true;
            if (!args.isEmpty() && !args.first().startsWith(QLatin1Char('-')))
                g_arquivoPdf = args.takeFirst();
        }
        if (!ok)
            return uso();
    }
    if (repeticoesDadas)
        g_repeticoesRelatorio = g_repeticoes;

    std::unique_ptr<QTemporaryDir> pasta;
    QStringList copias; // as do servidor, apagadas no fim
    const auto apagaCopias = qScopeGuard([&] {
        for (const QString& c : std::as_const(copias))
            QFile::remove(c);
    });
    // A cópia de um banco, e o caminho pelo qual as medidas o abrem; vazio quando não deu (já com a mensagem).
    const auto copiaDe = [&](const QString& banco, const QString& nome) -> QString {
        if (servidor.isEmpty()) {
            if (!QFileInfo(banco).isFile()) {
                QTextStream(stderr) << "Banco não encontrado: " << banco << "\n";
                return {};
            }
            if (!pasta)
                pasta = std::make_unique<QTemporaryDir>(QFileInfo(origem).absolutePath() +
                                                        QStringLiteral("/medidas-XXXXXX"));
            const QString destino = pasta->filePath(nome);
            if (!pasta->isValid() || !QFile::copy(banco, destino)) {
                QTextStream(stderr) << "Não foi possível copiar o banco para " << destino << "\n";
                return {};
            }
            QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            return destino;
        }
        QString erro;
        const QString copia = copiaAoLado(banco, &erro);
        if (copia.isEmpty()) {
            QTextStream(stderr) << "Sem cópia para medir: " << erro << "\n";
            return {};
        }
        copias.append(copia);
        return servidor + QLatin1Char(':') + copia;
    };
    // A cópia: embutido, numa pasta nova ao lado do banco; no servidor, ao lado do banco, servida pelo mesmo
    // servidor. Só o PDF e o processo de um relatório inteiro (que recebe a cópia) leem o banco dado como está.
    QString caminho = servidor.isEmpty() ? origem : servidor + QLatin1Char(':') + origem;
    QString caminhoMenor;
    if (g_relatorio.isEmpty() && !(soPdf && !servidor.isEmpty())) {
        caminho = copiaDe(origem, QStringLiteral("MEDIDAS.FDB"));
        if (caminho.isEmpty())
            return 1;
    }
    if (g_relatorio.isEmpty() && !soPdf && !origemMenor.isEmpty()) {
        caminhoMenor = copiaDe(origemMenor, QStringLiteral("MENOR.FDB"));
        if (caminhoMenor.isEmpty())
            return 1;
    }
    const QString copia = copias.value(0);
    g_argumentosRelatorio = servidor.isEmpty()
                                ? QStringList{caminho}
                                : QStringList{copia.isEmpty() ? origem : copia, QStringLiteral("--servidor"), servidor};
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
    if (!caminhoMenor.isEmpty())
        g_abreMenor = [&] {
            fecha();
            return bench::AbreBanco(conexao, caminhoMenor);
        };
    try {
        QSqlDatabase banco = abre();
        if (!g_relatorio.isEmpty()) {
            banco = {};
            if (g_relatorio == bench::NomePosicaoInteira())
                bench::MedePosicaoInteira(abre(), g_repeticoesRelatorio, g_arquivoPdf);
            else
                balancetes(caminho, abre, fecha, true); // só o do nome dado
            fecha();
            return 0;
        }
        saida << "Banco: " << origem << (servidor.isEmpty() ? QString() : QStringLiteral(" pelo servidor ") + servidor)
              << " (" << tamanho(banco) << "); "
              << (copia.isEmpty() && pasta == nullptr ? "no próprio banco" : "numa cópia") << "; " << g_repeticoes
              << " repetições (" << g_repeticoesLentas << " nos relatórios), mediana (mínimo–máximo)\n";
        if (g_abreMenor) {
            banco = {};
            saida << "Banco menor: " << origemMenor << " (" << tamanho(g_abreMenor())
                  << "), medido com o completo nos relatórios que comparam os dois tamanhos\n";
            banco = abre();
        }
        if (soPdf) {
            bench::MedePosicaoInteira(banco, g_repeticoesRelatorio, g_arquivoPdf);
            banco = {};
            fecha();
            return 0;
        }
        db::Executa(banco, QStringLiteral("UPDATE EMPRESA SET SCL1 = 1"));
        banco = {};
        caminhos(caminho, abre, fecha, false);
        esquema::RecalculaEstatisticas(abre());
        if (g_abreMenor)
            esquema::RecalculaEstatisticas(g_abreMenor());
        fecha(); // a seletividade nova vale para as instruções preparadas depois
        caminhos(caminho, abre, fecha, true);
    } catch (const db::Erro& e) {
        QTextStream(stderr) << "Erro: " << e.texto() << "\n";
        fecha();
        return 1;
    }
    return 0;
}
