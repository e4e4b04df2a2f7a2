-- wrk script: GetLeaderboardData of today's board, each request with the next player's token.
local tokens = {}
local index = 0

function init(args)
  for line in io.lines(args[1]) do tokens[#tokens + 1] = line end
  index = math.random(#tokens)
end

function request()
  index = index % #tokens + 1
  return wrk.format("POST", "/v1/scripts/GetLeaderboardData",
    { ["Authorization"] = "Bearer " .. tokens[index], ["Content-Type"] = "application/json" },
    '{"value":"DailyScore"}')
end
