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

// Erro devolvido pelo banco; conflito = outra estação alterou ou travou a mesma linha.
class ErroBanco : public Erro
{
public:
    ErroBanco(const QString& texto, bool conflito = false) : Erro(texto), m_conflito(conflito) {}
    bool conflito() const { return m_conflito; }

private:
    bool m_conflito;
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
