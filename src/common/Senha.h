#pragma once
// Senhas dos usuários: guardadas como hash argon2id (libsodium) da senha em maiúsculas (a–z) e sem
// brancos nas pontas. Senhas gravadas como texto, de antes do hash, ainda conferem.
#include "db/Dataset.h"

#include <QString>
#include <functional>

namespace senha {

QString Normaliza(const QString& senha);            // maiúsculas a–z, sem brancos nas pontas
QString Hash(const QString& senha);                 // hash com sal próprio, no formato do libsodium
// Hash para uma coluna de 'largura' caracteres (0: sem limite). Um hash cortado não confere com nada:
// quando não cabe, db::Recusa com a razão.
QString HashParaColuna(const QString& senha, int largura);
bool EhHash(const QString& armazenada);             // tem o prefixo do hash
bool Vazia(const QString& armazenada);              // nula, vazia ou só brancos
// A senha digitada confere com a guardada; uma senha vazia, guardada ou digitada, nunca confere.
bool Confere(const QString& digitada, const QString& armazenada);
// Uma linha de usuário confere com o nome e a senha digitados: o NOME guardado, em maiúsculas (a–z) e sem
// brancos nas pontas, é o nome digitado sem brancos nas pontas, e a senha confere.
bool UsuarioConfere(const QString& nomeGuardado, const QString& senhaGuardada, const QString& nomeDigitado,
                    const QString& senhaDigitada);

// Os usuários (TARQUEN), abertos para conferir nome e senha; o erro do banco é mostrado e nada confere.
db::Dataset* AbreUsuarios(QObject* dono);
// Roda aCada em cada linha de usuário que confere, na ordem da tabela; devolve quantas conferiram.
int VisitaQueConferem(db::Registros& usuarios, const QString& nome, const QString& senha,
                      const std::function<void()>& aCada);

} // namespace senha
