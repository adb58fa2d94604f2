#pragma once
// Erros que as camadas de dados levantam; a tela que chamou mostra o texto.
#include <QString>
#include <stdexcept>

namespace db {

class Erro : public std::runtime_error
{
public:
    explicit Erro(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString& texto() const { return m_texto; }

private:
    QString m_texto;
};

// Erro devolvido pelo banco; conflito = outra estação alterou ou travou a mesma linha. codigo e motor: o SQLCODE
// e o texto do motor (em inglês), quando o erro veio dele.
class ErroBanco : public Erro
{
public:
    ErroBanco(const QString& texto, bool conflito = false, int codigo = 0, const QString& motor = {})
        : Erro(texto), m_conflito(conflito), m_codigo(codigo), m_motor(motor)
    {
    }
    bool conflito() const { return m_conflito; }
    int codigo() const { return m_codigo; }
    const QString& motor() const { return m_motor; }

private:
    bool m_conflito;
    int m_codigo;
    QString m_motor;
};

// O banco recusou os valores de um registro (campo vazio, repetido, longo demais, referência): o texto é a frase em
// português que nomeia o campo pela legenda da tela, com o texto do motor como detalhe (ver Recusas.h).
class RecusaDoBanco : public ErroBanco
{
public:
    using ErroBanco::ErroBanco;
};

// Uma regra recusou a gravação ou a operação: o texto é a razão, mostrada ao usuário como mensagem.
class Recusa : public Erro
{
public:
    using Erro::Erro;
};

// Texto que não se converte no tipo do campo (número, data).
class ErroConversao : public Erro
{
public:
    using Erro::Erro;
};

} // namespace db
