// The logger's answers: the tokenizer that cuts a received line into fields, and
// the parser that turns each line into updates of the logger's descriptor, of
// data set 0, of its value ranges and of the session variables.
//
// The parser does no I/O: what must be sent or shown it hands back to its
// caller.
#pragma once

#include <cstdint>

bool delimits(char c);
char *nextToken(bool first);
bool lookupCommand(const char *token, const char *entry);
char isCommand();
int32_t isNumber();
int32_t isHexNumber();
int hex2Dec(char c);
void isString(char *destination);
char isCharacter();

// What the caller of the parser must do after a line, in this order.
struct ParserActions {
  bool describeFirstSet = false; // data set 0 got its first record: refresh its description
  char statusText[32] = "";      // new text of the status pop-up; empty for none
  char send = 0;                 // command to send now ('Q' while quitting); 0 for none
};

// Parses the line in commandLink.rxBuf (commandLink.rxLen bytes).
ParserActions eiPaser();
