// The error the picture and sound catalogues raise for a name they do not hold:
// "Image 'mouse' not found", "Wave 'bang' not found".
#pragma once

#include <stdexcept>

namespace zevlon {

class ListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zevlon
