// The logger's answers: the tokenizer that cuts a received line into fields, and
// the parser that turns each line into updates of the logger's descriptor, of
// data set 0 and of the session variables.
#pragma once

#include <cstdint>

constexpr int RX_BUFFER_SIZE = 1024;

extern char rxBuf[RX_BUFFER_SIZE + 1];
extern int rxLen;
extern char eCmd;

bool delimits(char c);
char *nextToken(bool first);
bool lookupCommand(const char *token, const char *entry);
char isCommand();
int32_t isNumber();
int32_t isHexNumber();
int hex2Dec(char c);
void isString(char *destination);
char isCharacter();

void eiPaser();
