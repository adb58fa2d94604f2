#include "Registros.h"

#include "Alfabetica.h"
#include "Banco.h"
#include "Conversao.h"
#include "Erros.h"
#include "Otimista.h"

#include <algorithm>
#include <atomic>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace db {

namespace {
std::atomic<bool> g_devolveMemoria = true;
bool valorIgual(const Campo& c, const QVariant& v, const QVariant& procurado, OpcoesLocaliza o);
} // namespace

void DevolveMemoriaSolta(bool devolve)
{
    const bool antes = g_devolveMemoria.exchange(devolve);
#ifdef __GLIBC__
    // Pelo servidor, os pedaços grandes e passageiros de um relatório (as listas de dezenas de milhares de linhas)
    // vêm do heap e voltam para ele, sem o alocador devolver ao sistema o fim livre do heap: o relatório seguinte
    // os reusa, em vez de pedir de novo ao sistema cada página. Com o motor embutido, os limites padrão.
    if (antes && !devolve) {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    } else if (!antes && devolve) {
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    }
#else
    Q_UNUSED(antes);
#endif
}

bool DevolvendoMemoriaSolta()
{
    return g_devolveMemoria;
}

void DevolveMemoriaSoltaAoSistema()
{
#ifdef __GLIBC__
    if (g_devolveMemoria)
        malloc_trim(0);
#endif
}

QVariant Linha::operator[](const QString& campo) const
{
    const int i = m_r.indiceCampo(campo);
    if (i < 0)
        throw Erro(QStringLiteral("Campo inexistente: ") + campo);
    const Campo& c = m_r.campos().at(i);
    if (c.calculo)
        return c.calculo(*this);
    if (c.sobDemanda && (i >= m_valores.size() || !m_valores.at(i).isValid()))
        return c.sobDemanda(*this);
    return i < m_valores.size() ? m_valores.at(i) : QVariant();
}

QString Linha::texto(const QString& campo) const { return TextoPadrao((*this)[campo]); }

double Linha::real(const QString& campo) const { return (*this)[campo].toDouble(); }

const QVariant& Linha::guardado(int indice) const
{
    static const QVariant invalido;
    return indice >= 0 && indice < m_valores.size() ? m_valores.at(indice) : invalido;
}

Registros::Registros(QObject* parent) : QObject(parent) {}

int Registros::indiceCampo(const QString& nome) const
{
    // Os laços dos relatórios pedem os mesmos campos pelo nome a cada linha: cada nome pedido é procurado uma vez.
    const auto lembrado = m_indices.constFind(nome);
    if (lembrado != m_indices.constEnd())
        return lembrado.value();
    int achado = -1;
    for (int i = 0; i < m_campos.size() && achado < 0; ++i)
        if (m_campos.at(i).nome.compare(nome, Qt::CaseInsensitive) == 0)
            achado = i;
    m_indices.insert(nome, achado);
    return achado;
}

const Campo& Registros::campo(const QString& nome) const
{
    const int i = indiceCampo(nome);
    if (i < 0)
        throw Erro(QStringLiteral("Campo inexistente: ") + nome);
    return m_campos.at(i);
}

void Registros::adicionaCalculado(const QString& nome, Tipo tipo, std::function<QVariant(const Linha&)> calculo)
{
    Campo c;
    c.nome = nome;
    c.tipo = tipo;
    c.calculo = std::move(calculo);
    m_campos.append(c);
    m_indices.clear();
}

void Registros::esqueceLegenda(const QString& campo, const QString& legenda)
{
    const auto it = m_legendas.constFind(campo.toUpper());
    if (it != m_legendas.cend() && it.value() == legenda)
        m_legendas.erase(it);
}

void Registros::defineCampos(const QList<Campo>& campos)
{
    // Campos calculados ficam depois dos campos guardados.
    QList<Campo> calculados;
    for (const Campo& c : std::as_const(m_campos))
        if (c.calculo)
            calculados.append(c);
    m_campos = campos;
    m_indices.clear();
    for (const Campo& c : std::as_const(calculados))
        if (indiceCampo(c.nome) < 0) {
            m_campos.append(c);
            m_indices.clear();
        }
    m_indicesOrdem.clear();
    for (const QString& o : std::as_const(m_ordem))
        m_indicesOrdem.append(indiceCampo(o));
}

void Registros::carrega(QList<QVector<QVariant>> linhas)
{
    m_linhas = std::move(linhas);
    ativa();
}

void Registros::ativa()
{
    m_estado = Navegando;
    m_buffer.clear();
    sujaVista();
    garanteVista();
    posiciona(m_vista.isEmpty() ? -1 : 0);
    m_bof = true;
    m_eof = m_vista.isEmpty();
    Q_EMIT estadoMudou();
    Q_EMIT dadosMudaram();
    avisaRolagem();
}

void Registros::acrescentaCru(QVector<QVariant> linha)
{
    // Uma linha mais curta que os campos fica como veio (a vista de um bloco, também): os campos além dela são
    // nulos, ou vêm de onde são lidos sob demanda (valorDe); a edição a completa.
    if (linha.size() > m_campos.size())
        linha.resize(m_campos.size());
    m_linhas.append(std::move(linha));
    sujaVista();
}

void Registros::esvazia()
{
    // Soltar muitas linhas deixa a memória delas no processo, livre mas residente; a próxima consulta grande
    // (a ordenação do banco embutido, que não usa essa memória) somaria o seu pico a ela. Devolvida ao sistema, o
    // pico de um relatório impresso de novo é o da primeira vez.
    const bool muitas = qint64(m_linhas.size()) * std::max<qsizetype>(1, m_campos.size()) >= 100000;
    m_linhas.clear();
    if (muitas)
        DevolveMemoriaSoltaAoSistema();
    m_buffer.clear();
    m_estado = Inativo;
    sujaVista();
    m_pos = -1;
    m_atual = -1;
    m_eof = m_bof = true;
    Q_EMIT estadoMudou();
    Q_EMIT dadosMudaram();
    Q_EMIT linhaMudou();
}

void Registros::ativaVazio()
{
    // A lista das linhas fica com o seu lugar (poucos bytes por linha): a próxima carga grande não pede outra ao
    // sistema, página a página.
    m_linhas.clear();
    ativa();
}

void Registros::excluiCruSe(const std::function<bool(const Linha&)>& condicao)
{
    QList<QVector<QVariant>> ficam;
    ficam.reserve(m_linhas.size());
    for (QVector<QVariant>& l : m_linhas) {
        bool sai = false;
        try {
            sai = condicao(Linha(*this, l));
        } catch (const Erro&) {
            sai = false; // linha que não se avalia fica
        }
        if (!sai)
            ficam.append(std::move(l));
    }
    m_linhas = std::move(ficam);
    recomecaNaPrimeira();
}

void Registros::recomecaNaPrimeira()
{
    m_atual = -1;
    sujaVista();
    garanteVista();
    posiciona(m_vista.isEmpty() ? -1 : 0);
    m_bof = true;
    m_eof = m_vista.isEmpty();
    Q_EMIT dadosMudaram();
    avisaRolagem();
}

void Registros::sujaVista() { m_vistaSuja = true; }

bool Registros::passa(const QVector<QVariant>& linha) const
{
    if (!m_filtro)
        return true;
    try {
        return m_filtro(Linha(*this, linha));
    } catch (const Erro&) {
        return false;
    }
}

namespace {
int comparaValores(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    switch (a.typeId()) {
    case QMetaType::QString:
        return ComparaNomes(a.toString(), b.toString());
    case QMetaType::QDate:
        return a.toDate() < b.toDate() ? -1 : (b.toDate() < a.toDate() ? 1 : 0);
    case QMetaType::QDateTime:
        return a.toDateTime() < b.toDateTime() ? -1 : (b.toDateTime() < a.toDateTime() ? 1 : 0);
    default: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    }
}

// Os textos de um campo da ordem trocados pela sua posição na ordem alfabética: a colação roda uma vez por texto
// distinto (o mesmo produto em vários lotes, o mesmo lote em muitas linhas), e as linhas se comparam por números.
// Falso quando o campo tem valores que não são texto: esses se comparam pelos valores.
bool posicoesDosTextos(const std::vector<const QVariant*>& valores, std::vector<int>& posicoes)
{
    QHash<QString, int> distintos;
    // Linhas que repetem um texto costumam dividir o mesmo QString (o mesmo produto em vários lotes, quase sempre
    // em linhas seguidas): pelos dados compartilhados, o texto nem passa pelo hash.
    QHash<const QChar*, int> porDados;
    const QChar* dadosAnteriores = nullptr;
    qsizetype tamanhoAnterior = -1;
    int posicaoAnterior = -1;
    std::vector<QString> textos;
    posicoes.assign(valores.size(), -1); // nulo antes de todos
    for (size_t i = 0; i < valores.size(); ++i) {
        const QVariant& v = *valores[i];
        if (v.isNull())
            continue;
        if (v.typeId() != QMetaType::QString)
            return false;
        const QString& texto = *static_cast<const QString*>(v.constData());
        if (texto.constData() == dadosAnteriores && texto.size() == tamanhoAnterior) {
            posicoes[i] = posicaoAnterior;
            continue;
        }
        int& dados = porDados[texto.constData()]; // a posição + 1; 0 é dado novo
        if (dados == 0 || textos[size_t(dados - 1)].size() != texto.size()) {
            auto achado = distintos.constFind(texto);
            if (achado == distintos.constEnd()) {
                achado = distintos.insert(texto, int(textos.size()));
                textos.push_back(texto);
            }
            dados = achado.value() + 1;
        }
        posicoes[i] = dados - 1;
        dadosAnteriores = texto.constData();
        tamanhoAnterior = texto.size();
        posicaoAnterior = dados - 1;
    }
    std::vector<int> ordem(textos.size());
    for (size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = int(i);
    // Comparar dois textos custa menos que montar a chave de colação de cada um, mesmo com n log n comparações.
    // Textos distintos nunca empatam (ComparaNomes desempata pelo próprio texto).
    std::sort(ordem.begin(), ordem.end(),
              [&](int x, int y) { return ComparaNomes(textos[size_t(x)], textos[size_t(y)]) < 0; });
    std::vector<int> posicao(ordem.size());
    for (size_t p = 0; p < ordem.size(); ++p)
        posicao[size_t(ordem[p])] = int(p);
    for (int& p : posicoes)
        if (p >= 0)
            p = posicao[size_t(p)];
    return true;
}
} // namespace

void Registros::garanteVista() const
{
    if (!m_vistaSuja)
        return;
    m_vista.clear();
    m_vista.reserve(m_linhas.size());
    for (int i = 0; i < m_linhas.size(); ++i)
        if (passa(m_linhas.at(i)))
            m_vista.append(i);
    if (!m_indicesOrdem.isEmpty())
        ordenaVista();
    m_vistaSuja = false;
    m_pos = m_atual >= 0 ? m_vista.indexOf(m_atual) : -1;
}

void Registros::ordenaVista() const
{
    // Os valores de cada campo da ordem são lidos uma vez (os guardados, no lugar; os calculados e os lidos sob
    // demanda, numa cópia); os textos viram posições (posicoesDosTextos).
    const size_t n = size_t(m_vista.size());
    static const QVariant nulo;
    struct CampoOrdem
    {
        std::vector<QVariant> calculados;    // os valores, quando o campo não é guardado na linha
        std::vector<const QVariant*> valores; // os da vista, quando o campo não é só texto
        std::vector<int> posicoes;            // os textos, pela posição alfabética
        bool texto = false;
    };
    std::vector<CampoOrdem> campos;
    for (const int c : std::as_const(m_indicesOrdem)) {
        if (c < 0)
            continue;
        CampoOrdem campo;
        const Campo& definicao = m_campos.at(c);
        campo.valores.reserve(n);
        if (definicao.calculo || definicao.sobDemanda) {
            campo.calculados.reserve(n);
            for (const int i : std::as_const(m_vista))
                campo.calculados.push_back(valorDe(m_linhas.at(i), c));
            for (const QVariant& v : campo.calculados)
                campo.valores.push_back(&v);
        } else {
            for (const int i : std::as_const(m_vista)) {
                const QVector<QVariant>& linha = m_linhas.at(i);
                campo.valores.push_back(c < linha.size() ? &linha.at(c) : &nulo);
            }
        }
        campo.texto = posicoesDosTextos(campo.valores, campo.posicoes);
        if (campo.texto) {
            campo.valores = {};
            campo.calculados = {};
        }
        campos.push_back(std::move(campo));
    }
    std::vector<int> ordem(n); // posições na vista de antes
    for (size_t p = 0; p < n; ++p)
        ordem[p] = int(p);
    if (n > 0 && std::all_of(campos.begin(), campos.end(), [](const CampoOrdem& c) { return c.texto; })) {
        // Só textos: as posições são números de 0 (ou -1, o nulo) até os textos distintos, e as linhas se ordenam
        // por contagem, do último campo ao primeiro, cada passada estável: sem as n log n comparações.
        std::vector<int> outra(n), conta;
        for (auto c = campos.rbegin(); c != campos.rend(); ++c) {
            const std::vector<int>& pos = c->posicoes;
            conta.assign(size_t(*std::max_element(pos.begin(), pos.end()) + 3), 0);
            for (const int x : ordem)
                ++conta[size_t(pos[size_t(x)] + 2)];
            for (size_t k = 1; k < conta.size(); ++k)
                conta[k] += conta[k - 1];
            for (const int x : ordem)
                outra[size_t(conta[size_t(pos[size_t(x)] + 1)]++)] = x;
            ordem.swap(outra);
        }
    } else {
        std::stable_sort(ordem.begin(), ordem.end(), [&](int x, int y) {
            for (const CampoOrdem& c : campos) {
                const int r = c.texto ? (c.posicoes[size_t(x)] > c.posicoes[size_t(y)]) -
                                            (c.posicoes[size_t(x)] < c.posicoes[size_t(y)])
                                      : comparaValores(*c.valores[size_t(x)], *c.valores[size_t(y)]);
                if (r != 0)
                    return r < 0;
            }
            return false;
        });
    }
    QList<int> vista(m_vista.size());
    for (size_t p = 0; p < n; ++p)
        vista[qsizetype(p)] = m_vista.at(ordem[p]);
    m_vista = std::move(vista);
}

void Registros::posiciona(int pos)
{
    garanteVista();
    if (pos < 0 || pos >= m_vista.size()) {
        m_pos = -1;
        m_atual = -1;
    } else {
        m_pos = pos;
        m_atual = m_vista.at(pos);
    }
}

void Registros::avisaRolagem()
{
    Q_EMIT linhaMudou();
    Q_EMIT rolou();
    if (aposRolar)
        aposRolar();
}

int Registros::contagem() const
{
    if (m_estado == Inativo)
        return 0;
    garanteVista();
    return m_vista.size();
}

int Registros::recNo() const
{
    garanteVista();
    return m_pos >= 0 ? m_pos + 1 : 0;
}

void Registros::primeiro()
{
    if (emEdicao())
        grava();
    garanteVista();
    posiciona(m_vista.isEmpty() ? -1 : 0);
    m_bof = true;
    m_eof = m_vista.isEmpty();
    avisaRolagem();
}

void Registros::ultimo()
{
    if (emEdicao())
        grava();
    garanteVista();
    posiciona(m_vista.size() - 1);
    m_eof = true;
    m_bof = m_vista.isEmpty();
    avisaRolagem();
}

void Registros::proximo()
{
    if (emEdicao())
        grava();
    garanteVista();
    if (m_pos >= 0 && m_pos + 1 < m_vista.size()) {
        posiciona(m_pos + 1);
        m_eof = m_bof = false;
        avisaRolagem();
    } else {
        m_eof = true;
    }
}

void Registros::navega(int botao)
{
    switch (botao) {
    case 0:
        primeiro();
        break;
    case 1:
        anterior();
        break;
    case 2:
        proximo();
        break;
    default:
        ultimo();
        break;
    }
}

void Registros::anterior()
{
    if (emEdicao())
        grava();
    garanteVista();
    if (m_pos > 0) {
        posiciona(m_pos - 1);
        m_eof = m_bof = false;
        avisaRolagem();
    } else {
        m_bof = true;
    }
}

void Registros::vaiPara(int recNo)
{
    if (emEdicao())
        grava();
    garanteVista();
    if (recNo < 1 || recNo > m_vista.size())
        return;
    posiciona(recNo - 1);
    m_eof = m_bof = false;
    avisaRolagem();
}

const QVector<QVariant>* Registros::linhaAtualCrua() const
{
    if (emEdicao())
        return &m_buffer;
    garanteVista();
    if (m_pos < 0 || m_atual < 0 || m_atual >= m_linhas.size())
        return nullptr;
    return &m_linhas.at(m_atual);
}

QVariant Registros::valorDe(const QVector<QVariant>& linha, int indice) const
{
    const Campo& c = m_campos.at(indice);
    if (c.calculo)
        return c.calculo(Linha(*this, linha));
    if (c.sobDemanda && (indice >= linha.size() || !linha.at(indice).isValid()))
        return c.sobDemanda(Linha(*this, linha));
    return indice < linha.size() ? linha.at(indice) : QVariant();
}

QVariant Registros::valor(const QString& campo) const
{
    const int i = indiceCampo(campo);
    if (i < 0)
        throw Erro(QStringLiteral("Campo inexistente: ") + campo);
    const QVector<QVariant>* l = linhaAtualCrua();
    if (!l)
        return {};
    return valorDe(*l, i);
}

QVariant Registros::valorCru(int linha, const QString& campo) const
{
    const int i = indiceCampo(campo);
    if (i < 0 || linha < 0 || linha >= m_linhas.size())
        return {};
    return valorDe(m_linhas.at(linha), i);
}

QVariant Registros::valorCru(int linha, int indice) const
{
    if (indice < 0 || indice >= m_campos.size() || linha < 0 || linha >= m_linhas.size())
        return {};
    return valorDe(m_linhas.at(linha), indice);
}

QVariant Registros::procura(const QString& campoChave, const QVariant& chave, const QString& campoResultado) const
{
    const int k = indiceCampo(campoChave), r = indiceCampo(campoResultado);
    if (k < 0 || r < 0 || m_estado == Inativo || chave.isNull())
        return {};
    for (const QVector<QVariant>& l : m_linhas)
        if (valorIgual(m_campos.at(k), valorDe(l, k), chave, {}))
            return valorDe(l, r);
    return {};
}

QVariant Registros::valorNaVista(int posicao, const QString& campo) const
{
    return valorNaVista(posicao, indiceCampo(campo));
}

QVariant Registros::valorNaVista(int posicao, int i) const
{
    if (i < 0 || i >= m_campos.size() || m_estado == Inativo)
        return {};
    garanteVista();
    if (emEdicao() && (posicao == m_pos || (m_estado == Inserindo && posicao == m_vista.size())))
        return valorDe(m_buffer, i);
    if (posicao < 0 || posicao >= m_vista.size())
        return {};
    return valorDe(m_linhas.at(m_vista.at(posicao)), i);
}

QString Registros::texto(const QString& campo) const { return TextoPadrao(valor(campo)); }

double Registros::real(const QString& campo) const
{
    const QVariant v = valor(campo);
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = LeReal(v.toString(), &ok);
        return ok ? d : 0;
    }
    return v.toDouble();
}

int Registros::inteiro(const QString& campo) const { return valor(campo).toInt(); }

QVariant Registros::converte(const Campo& c, const QVariant& v) const
{
    if (v.isNull())
        return {};
    const bool ehTexto = v.typeId() == QMetaType::QString;
    switch (c.tipo) {
    case Tipo::Texto: {
        // Composto e, numa coluna com largura, cortado em caracteres inteiros que cabem nela.
        const QString t = ehTexto ? v.toString() : TextoPadrao(v);
        return c.largura > 0 ? Corta(t, c.largura) : Composto(t);
    }
    case Tipo::Inteiro: {
        if (!ehTexto)
            return v.toInt();
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return {};
        bool ok = false;
        const int n = LeInteiro(t, &ok);
        if (!ok)
            throw ErroConversao(QStringLiteral("'") + t + QStringLiteral("' não é um valor inteiro válido"));
        return n;
    }
    case Tipo::Real: {
        if (!ehTexto)
            return v.toDouble();
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return {};
        // A conversão verificada: um número fora da faixa não chega à linha.
        const NumeroLido n = LeValor(t);
        if (n.situacao == Numero::NaoNumero)
            throw ErroConversao(QStringLiteral("'") + t + QStringLiteral("' não é um valor numérico válido"));
        if (!n.valido())
            throw ErroConversao(TextoValorNumerico());
        return n.valor;
    }
    case Tipo::Data:
    case Tipo::DataHora: {
        QDate d;
        if (ehTexto) {
            const QString t = v.toString().trimmed();
            // A máscara vazia ("//", "/  /") é data nenhuma.
            if (QString(t).remove(QLatin1Char('/')).trimmed().isEmpty())
                return {};
            bool ok = false;
            d = LeData(t, &ok);
            if (!ok)
                throw ErroConversao(TextoDataInvalida(t));
        } else if (v.typeId() == QMetaType::QDateTime) {
            return c.tipo == Tipo::Data ? QVariant(v.toDateTime().date()) : v;
        } else {
            d = v.toDate();
        }
        return c.tipo == Tipo::Data ? QVariant(d) : QVariant(QDateTime(d, QTime(0, 0)));
    }
    case Tipo::Blob:
        return v;
    }
    return v;
}

void Registros::defineValor(const QString& campo, const QVariant& valor)
{
    if (!emEdicao())
        throw Erro(QStringLiteral("O registro não está em edição (campo ") + campo + QStringLiteral(")"));
    const int i = indiceCampo(campo);
    if (i < 0)
        throw Erro(QStringLiteral("Campo inexistente: ") + campo);
    if (m_campos.at(i).calculo)
        throw Erro(QStringLiteral("Campo calculado não pode ser alterado: ") + campo);
    m_buffer.resize(m_campos.size());
    m_buffer[i] = converte(m_campos.at(i), valor);
    // Num campo lido sob demanda, o nulo escolhido não se confunde com "ainda não lido" (inválido).
    if (m_campos.at(i).sobDemanda && !m_buffer.at(i).isValid())
        m_buffer[i] = QVariant(m_campos.at(i).tipo == Tipo::Blob ? QMetaType::fromType<QByteArray>()
                                                                 : QMetaType::fromType<QString>());
    Q_EMIT linhaMudou();
}

void Registros::insere()
{
    if (m_estado == Inativo)
        throw Erro(QStringLiteral("O conjunto de registros está fechado"));
    if (emEdicao())
        grava();
    m_atualAntesInsercao = m_atual;
    m_buffer = QVector<QVariant>(m_campos.size());
    m_estado = Inserindo;
    Q_EMIT estadoMudou();
    Q_EMIT linhaMudou();
    if (aposInserir)
        aposInserir();
}

void Registros::edita()
{
    if (m_estado == Inativo)
        throw Erro(QStringLiteral("O conjunto de registros está fechado"));
    if (emEdicao())
        return;
    garanteVista();
    if (m_atual < 0) {
        insere();
        return;
    }
    m_buffer = m_linhas.at(m_atual);
    m_buffer.resize(m_campos.size());
    m_estado = Editando;
    Q_EMIT estadoMudou();
}

void Registros::grava()
{
    if (!emEdicao())
        return;
    Q_EMIT vaiGravar();
    if (antesGravar)
        antesGravar();
    if (m_estado == Inserindo) {
        persisteInsercao(m_buffer);
        m_linhas.append(m_buffer);
        m_atual = m_linhas.size() - 1;
    } else {
        try {
            persisteAlteracao(m_linhas.at(m_atual), m_buffer);
        } catch (const RegistroMudou& e) {
            mostraComoEsta(e.excluido() ? nullptr : &e.agora());
            throw;
        }
        m_linhas[m_atual] = m_buffer;
    }
    m_buffer.clear();
    m_estado = Navegando;
    sujaVista();
    garanteVista();
    if (m_pos < 0)
        posiciona(m_vista.isEmpty() ? -1 : 0);
    m_eof = m_bof = false;
    Q_EMIT estadoMudou();
    Q_EMIT dadosMudaram();
    avisaRolagem();
    if (aposGravar)
        aposGravar();
}

void Registros::cancela()
{
    if (!emEdicao())
        return;
    if (m_estado == Inserindo)
        m_atual = m_atualAntesInsercao;
    m_buffer.clear();
    m_estado = Navegando;
    sujaVista();
    garanteVista();
    Q_EMIT estadoMudou();
    Q_EMIT dadosMudaram();
    avisaRolagem();
}

void Registros::exclui()
{
    if (m_estado == Inserindo) {
        cancela();
        return;
    }
    if (m_estado == Editando)
        cancela();
    garanteVista();
    if (m_atual < 0)
        throw Erro(QStringLiteral("Não há registro para excluir"));
    persisteExclusao(m_linhas.at(m_atual));
    tiraAtual();
    Q_EMIT dadosMudaram();
    avisaRolagem();
    if (aposExcluir)
        aposExcluir();
}

void Registros::tiraAtual()
{
    const int pos = m_pos;
    m_linhas.removeAt(m_atual);
    m_atual = -1;
    sujaVista();
    garanteVista();
    posiciona(std::min<int>(pos, m_vista.size() - 1));
    m_eof = m_vista.isEmpty();
    m_bof = m_vista.isEmpty();
}

void Registros::mostraComoEsta(const QHash<QString, QVariant>* agora)
{
    // A edição não foi gravada e não fica: refeita sobre a linha de agora, ela desfaria a outra gravação.
    m_buffer.clear();
    m_estado = Navegando;
    if (!agora) {
        tiraAtual();
    } else {
        QVector<QVariant>& linha = m_linhas[m_atual];
        linha.resize(m_campos.size());
        for (int i = 0; i < m_campos.size(); ++i) {
            const auto v = agora->constFind(m_campos.at(i).nome.toUpper());
            // Um campo lido só quando pedido volta a não lido: o da linha guardada pode ser o de antes.
            if (m_campos.at(i).sobDemanda)
                linha[i] = QVariant();
            else if (!m_campos.at(i).calculo && v != agora->cend())
                linha[i] = v.value();
        }
        sujaVista();
        garanteVista();
    }
    Q_EMIT estadoMudou();
    Q_EMIT dadosMudaram();
    avisaRolagem();
}

namespace {
bool valorIgual(const Campo& c, const QVariant& v, const QVariant& procurado, OpcoesLocaliza o)
{
    if (procurado.isNull())
        return v.isNull();
    if (v.isNull())
        return c.tipo == Tipo::Texto && procurado.toString().isEmpty() && o.parcial;
    switch (c.tipo) {
    case Tipo::Texto: {
        const Qt::CaseSensitivity cs = o.semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString a = v.toString(), b = procurado.toString();
        return o.parcial ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
    }
    case Tipo::Inteiro: {
        bool ok = true;
        qlonglong b = procurado.typeId() == QMetaType::QString ? procurado.toString().trimmed().toLongLong(&ok)
                                                                : procurado.toLongLong(&ok);
        return ok && v.toLongLong() == b;
    }
    case Tipo::Real: {
        bool ok = true;
        double b = procurado.typeId() == QMetaType::QString ? LeReal(procurado.toString(), &ok) : procurado.toDouble();
        return ok && v.toDouble() == b;
    }
    case Tipo::Data:
        return v.toDate() == procurado.toDate();
    case Tipo::DataHora:
        return v.toDateTime() == procurado.toDateTime();
    case Tipo::Blob:
        return v == procurado;
    }
    return false;
}
} // namespace

bool Registros::localiza(const QStringList& campos, const QVariantList& valores, OpcoesLocaliza opcoes)
{
    if (m_estado == Inativo)
        return false;
    if (emEdicao())
        grava();
    QList<int> indices;
    for (const QString& c : campos) {
        const int i = indiceCampo(c);
        if (i < 0)
            throw Erro(QStringLiteral("Campo inexistente: ") + c);
        indices.append(i);
    }
    garanteVista();
    for (int pos = 0; pos < m_vista.size(); ++pos) {
        const QVector<QVariant>& l = m_linhas.at(m_vista.at(pos));
        bool todos = true;
        for (int k = 0; k < indices.size() && todos; ++k)
            todos = valorIgual(m_campos.at(indices.at(k)), valorDe(l, indices.at(k)), valores.value(k), opcoes);
        if (todos) {
            posiciona(pos);
            m_eof = m_bof = false;
            avisaRolagem();
            return true;
        }
    }
    return false;
}

bool Registros::localiza(const QString& campo, const QVariant& valor, OpcoesLocaliza opcoes)
{
    return localiza(QStringList{campo}, QVariantList{valor}, opcoes);
}

void Registros::defineFiltro(Filtro filtro)
{
    if (emEdicao())
        grava();
    m_filtro = std::move(filtro);
    sujaVista();
    if (m_estado == Inativo)
        return;
    garanteVista();
    posiciona(m_vista.isEmpty() ? -1 : 0);
    m_bof = true;
    m_eof = m_vista.isEmpty();
    Q_EMIT dadosMudaram();
    avisaRolagem();
}

void Registros::defineOrdem(const QStringList& campos)
{
    m_ordem = campos;
    m_indicesOrdem.clear();
    for (const QString& c : campos)
        m_indicesOrdem.append(indiceCampo(c));
    sujaVista();
    if (m_estado == Inativo)
        return;
    garanteVista();
    Q_EMIT dadosMudaram();
    avisaRolagem();
}

void Registros::persisteInsercao(QVector<QVariant>&) {}
void Registros::persisteAlteracao(const QVector<QVariant>&, QVector<QVariant>&) {}
void Registros::persisteExclusao(const QVector<QVariant>&) {}

} // namespace db
